// Where the figure devices put things, checked against the page layout: the nine text
// justification codes and the clip rectangle of each axis pair's grid, in the SVG's own
// numbers and in the PDF as its readers find it (pdftotext -bbox, the content stream).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/figure.h"
#include "device_fixture.h"
#include "support/readers.h"

namespace device {
namespace {

using testing_support::quoted;
using testing_support::run_command;

// A page, a grid on it (both in page units) and the window the grid shows.
struct AxisPair {
  float PXL, PXR, PYB, PYT;
  float GXL, GXR, GYB, GYT;
  float XMIN, XMAX, YMIN, YMAX;
};

// The landscape page's default layout, and an additional axis's page of 0..100 with a
// grid inset on every side and a window that runs backwards in Y.
constexpr AxisPair kMain{0, 23.46f, 0, 17, 6.73f, 16.73f, 4, 14, 0, 1, 0, 1};
constexpr AxisPair kSecond{0, 100, 0, 100, 12, 88, 30, 75, -5, 5, 40, 20};

// A figure of 16 cm x 12 cm: the page spans it, so page units map onto points as
// (u - PXL) / (PXR - PXL) x width, y up from the bottom.
constexpr double kWidth = 16 * 72 / 2.54, kHeight = 12 * 72 / 2.54;

struct Point {
  double x, y;  // figure points, y up
};

Point on_figure(const AxisPair& a, float X, float Y) {
  const double gx0 = (a.GXL - a.PXL) / (a.PXR - a.PXL) * kWidth;
  const double gx1 = (a.GXR - a.PXL) / (a.PXR - a.PXL) * kWidth;
  const double gy0 = (a.GYB - a.PYB) / (a.PYT - a.PYB) * kHeight;
  const double gy1 = (a.GYT - a.PYB) / (a.PYT - a.PYB) * kHeight;
  return {gx0 + (X - a.XMIN) / (a.XMAX - a.XMIN) * (gx1 - gx0),
          gy0 + (Y - a.YMIN) / (a.YMAX - a.YMIN) * (gy1 - gy0)};
}

// The grid box in figure points: x0, y0, x1, y1.
std::array<double, 4> grid_box(const AxisPair& a) {
  Point p = on_figure(a, a.XMIN, a.YMIN), q = on_figure(a, a.XMAX, a.YMAX);
  return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

void use(Library& lib, const AxisPair& a) {
  lib.PXL = a.PXL, lib.PXR = a.PXR, lib.PYB = a.PYB, lib.PYT = a.PYT;
  lib.GXL = a.GXL, lib.GXR = a.GXR, lib.GYB = a.GYB, lib.GYT = a.GYT;
  lib.XMIN = a.XMIN, lib.XMAX = a.XMAX, lib.YMIN = a.YMIN, lib.YMAX = a.YMAX;
}

// A figure on device `idev` written to `path` with no questions asked.
struct Figure16x12 : DeviceFixture {
  Figure16x12(int32_t idev, const std::string& path) {
    lib.fig.given_path = path;
    lib.fig.width = kWidth;
    lib.fig.height = kHeight;
    PLTBEG(lib, idev, kLibraryLevel);
  }
};

// The nine justification codes 10 h + v (h: 1 starts, 2 centred, 3 ends at the point;
// v: 1 baseline, 2 middle, 3 top at the point), each drawn as "J<code>" in 10 pt at its own
// place on the main grid, level and turned by 90 degrees.
constexpr float kTextHeight = 0.125f;  // a label's default: 10 points
constexpr double kTextPoints = 10.0;
const int kCodes[] = {11, 12, 13, 21, 22, 23, 31, 32, 33};

Point text_place(int code) {
  return {0.15 + 0.3 * (code / 10 - 1), 0.15 + 0.3 * (code % 10 - 1)};
}

void draw_texts(Library& lib, float angle) {
  DrawingRole role(lib, Role::Label);
  for (int code : kCodes) {
    Point at = text_place(code);
    const std::string text = "J" + std::to_string(code);
    PTEXT(lib, static_cast<float>(at.x), static_cast<float>(at.y), 1, kTextHeight, angle, code,
          text, static_cast<int32_t>(text.size()));
  }
}

// The anchor of a text with code `code` at angle `deg`: its point moved across the text
// so the baseline lies where v says (the height above it in the text's own direction).
Point expected_anchor(int code, double deg) {
  Point at = text_place(code);
  Point p = on_figure(kMain, static_cast<float>(at.x), static_cast<float>(at.y));
  const int v = code % 10;
  const double dy = v == 1 ? 0 : v == 2 ? -kTextPoints / 2 : -kTextPoints;
  const double a = deg * M_PI / 180;
  return {p.x - std::sin(a) * dy, p.y + std::cos(a) * dy};
}

std::string attribute(const std::string& element, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + name + "=\"([^\"]*)\""))) return "";
  return m[1];
}

// Each <text> element of an SVG by its content.
std::map<std::string, std::string> svg_texts(const std::string& svg) {
  std::map<std::string, std::string> texts;
  std::regex element("<text[^>]*>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
    texts[(*it)[1]] = (*it)[0];
  return texts;
}

TEST(FigureGeometry, EachJustificationCodeAnchorsTheSvgTextWhereThePageLayoutPutsIt) {
  testing_support::TempDir dir;
  for (float angle : {0.0f, 90.0f}) {
    const std::string path = dir.file("just.svg");
    Figure16x12 f(dev::SVG, path);
    use(f.lib, kMain);
    draw_texts(f.lib, angle);
    PLTEND(f.lib);
    ASSERT_EQ(f.lib.fig.error, "");
    const auto texts = svg_texts(testing_support::read_file(path));
    static const char* kAnchor[] = {"", "start", "middle", "end"};
    for (int code : kCodes) {
      SCOPED_TRACE("code " + std::to_string(code) + " at " + std::to_string(angle) + " degrees");
      auto it = texts.find("J" + std::to_string(code));
      ASSERT_NE(it, texts.end());
      const Point want = expected_anchor(code, angle);
      // SVG's y runs down from the figure's top edge; two decimals in the file.
      EXPECT_NEAR(std::atof(attribute(it->second, "x").c_str()), want.x, 0.01);
      EXPECT_NEAR(std::atof(attribute(it->second, "y").c_str()), kHeight - want.y, 0.01);
      EXPECT_EQ(attribute(it->second, "text-anchor"), kAnchor[code / 10]);
      EXPECT_EQ(attribute(it->second, "font-size"), "10");
      if (angle != 0) {
        EXPECT_NE(attribute(it->second, "transform").find("rotate(-90 "), std::string::npos);
      }
    }
  }
}

struct Word {
  double x0, y0, x1, y1;  // from the page's top left, as pdftotext gives them
};

// pdftotext -bbox's words, by their text.
std::map<std::string, Word> pdf_words(const std::string& pdf) {
  auto r = run_command("pdftotext -bbox " + quoted(pdf) + " -");
  std::map<std::string, Word> words;
  std::regex word("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), word); it != std::sregex_iterator(); ++it)
    words[(*it)[5]] = {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])};
  return words;
}

TEST(FigureGeometry, EachJustificationCodePlacesThePdfTextWhereThePageLayoutPutsIt) {
  REQUIRE_READER("pdftotext");
  testing_support::TempDir dir;
  const std::string path = dir.file("just.pdf");
  Figure16x12 f(dev::PDF, path);
  use(f.lib, kMain);
  draw_texts(f.lib, 0.0f);
  PLTEND(f.lib);
  ASSERT_EQ(f.lib.fig.error, "");
  const auto words = pdf_words(path);
  for (int code : kCodes) {
    SCOPED_TRACE("code " + std::to_string(code));
    auto it = words.find("J" + std::to_string(code));
    ASSERT_NE(it, words.end());
    const Word& w = it->second;
    const Point want = expected_anchor(code, 0);
    const int h = code / 10;
    const double x = h == 1 ? w.x0 : h == 2 ? (w.x0 + w.x1) / 2 : w.x1;
    EXPECT_NEAR(x, want.x, 0.5) << "the text starts, is centred or ends at the point";
    // The baseline: inside the word's box, with only the descent below it.
    const double baseline = kHeight - want.y;
    EXPECT_GT(baseline, w.y0);
    EXPECT_LT(baseline, w.y1);
    EXPECT_LT(w.y1 - baseline, 0.35 * kTextPoints);
  }
}

// Two axis pairs, each with a curve clipped to its grid that runs well past every side.
void draw_clipped_curves(Library& lib) {
  for (const AxisPair* a : {&kMain, &kSecond}) {
    use(lib, *a);
    clip_to_grid(lib, true);
    DrawingRole role(lib, Role::Curve);
    const float dx = a->XMAX - a->XMIN, dy = a->YMAX - a->YMIN;
    std::vector<float> x{a->XMIN - dx, a->XMAX + dx}, y{a->YMIN - dy, a->YMAX + dy};
    PLINE(lib, x, y, 2, 401, 0);
    clip_to_grid(lib, false);
  }
}

TEST(FigureGeometry, EachAxisPairsCurveIsClippedToItsOwnGridInTheSvg) {
  testing_support::TempDir dir;
  const std::string path = dir.file("clip.svg");
  Figure16x12 f(dev::SVG, path);
  draw_clipped_curves(f.lib);
  PLTEND(f.lib);
  const std::string svg = testing_support::read_file(path);
  int k = 0;
  for (const AxisPair* a : {&kMain, &kSecond}) {
    SCOPED_TRACE("axis pair " + std::to_string(k));
    const std::string id = "grid" + std::to_string(k);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex("<clipPath id=\"" + id + "\"><rect[^>]*>")));
    const std::string rect = m[0];
    const auto box = grid_box(*a);
    EXPECT_NEAR(std::atof(attribute(rect, "x").c_str()), box[0], 0.01);
    EXPECT_NEAR(std::atof(attribute(rect, "y").c_str()), kHeight - box[3], 0.01);
    EXPECT_NEAR(std::atof(attribute(rect, "width").c_str()), box[2] - box[0], 0.01);
    EXPECT_NEAR(std::atof(attribute(rect, "height").c_str()), box[3] - box[1], 0.01);
    // The curve of this pair, and no other, is cut to it.
    const std::string use_clip = "clip-path=\"url(#" + id + ")\"";
    const size_t first = svg.find(use_clip);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(svg.find(use_clip, first + 1), std::string::npos);
    ++k;
  }
}

// The rectangles the PDF's content clips to ("x y w h re W n"), as the page shows them:
// x0, y0, x1, y1 from the bottom left, through the content's one flip of the y axis.
std::vector<std::array<double, 4>> pdf_clips(const std::string& qdf) {
  std::vector<std::array<double, 4>> clips;
  std::regex re("([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) re\\s+W\\s+n");
  for (auto it = std::sregex_iterator(qdf.begin(), qdf.end(), re); it != std::sregex_iterator(); ++it) {
    double x = std::stod((*it)[1]), y = std::stod((*it)[2]), w = std::stod((*it)[3]),
           h = std::stod((*it)[4]);
    double y0 = std::min(y, y + h), y1 = std::max(y, y + h);
    clips.push_back({std::min(x, x + w), kHeight - y1, std::max(x, x + w), kHeight - y0});
  }
  return clips;
}

TEST(FigureGeometry, EachAxisPairsCurveIsClippedToItsOwnGridInThePdf) {
  REQUIRE_READER("qpdf");
  testing_support::TempDir dir;
  const std::string path = dir.file("clip.pdf"), qdf = dir.file("clip.qdf");
  Figure16x12 f(dev::PDF, path);
  draw_clipped_curves(f.lib);
  PLTEND(f.lib);
  ASSERT_EQ(run_command("qpdf --qdf --object-streams=disable " + quoted(path) + " " + quoted(qdf)).status, 0);
  const auto clips = pdf_clips(testing_support::read_file(qdf));
  ASSERT_EQ(clips.size(), 2u) << "one clip for each curve";
  int k = 0;
  for (const AxisPair* a : {&kMain, &kSecond}) {
    const auto box = grid_box(*a);
    for (int side = 0; side < 4; ++side)
      EXPECT_NEAR(clips[static_cast<size_t>(k)][static_cast<size_t>(side)], box[static_cast<size_t>(side)], 0.01)
          << "axis pair " << k << " side " << side;
    ++k;
  }
}

}  // namespace
}  // namespace device
