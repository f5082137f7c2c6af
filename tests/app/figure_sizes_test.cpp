// The report figure (and variants: non-round divisions with LOG Y axes; two titles,
// one longer than a small figure, and three note lines; two and three Y axes stacked at
// the grid's left edge) at every size from 6 cm x 4.5 cm
// to the landscape page, made by `miradox plot` as a user makes it: read back with pdftotext -bbox, no two words overlap
// and every word is on the page (pdfinfo's size); the axis numbers stay 9 points high
// however small the figure, a decade's exponent stands raised just after its "10", and
// the numbers of non-round divisions print without long tails; and the grid grows into
// the room the text leaves, to a small margin on every side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "support/png_pixels.h"
#include "support/readers.h"
#include "support/test_support.h"

namespace {

using testing_support::run_command;

struct Word {
  double x0, y0, x1, y1;  // from the page's top left, y down
  std::string text;
};

std::vector<Word> pdf_words(const std::string& pdf) {
  auto r = run_command("pdftotext -bbox " + testing_support::quoted(pdf) + " -");
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<Word> words;
  std::regex word("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  return words;
}

std::pair<double, double> page_size(const std::string& pdf) {
  auto info = run_command("pdfinfo " + testing_support::quoted(pdf));
  std::smatch m;
  if (!std::regex_search(info.output, m, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) {
    ADD_FAILURE() << info.output;
    return {0, 0};
  }
  return {std::stod(m[1]), std::stod(m[2])};
}

bool overlap(const Word& a, const Word& b) {
  constexpr double kTouch = 0.01;  // words that only touch do not overlap
  return a.x0 < b.x1 - kTouch && b.x0 < a.x1 - kTouch && a.y0 < b.y1 - kTouch && b.y0 < a.y1 - kTouch;
}

bool is_number(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789.-") == std::string::npos;
}

struct Plot {
  const char* name;
  std::function<void(data::PlotParams&)> adjust;
  int exponents;  // decade exponents the X axis prints ("10" raised to them)
};

// A LIN X axis of 0.1 .. 1 in seven divisions (spacing 0.128571...) and LOG Y axes, the
// main one over two decades, whose in-decade numbers (1.5, 2, 3 .. 9) crowd in a small
// figure, the second (at the grid's right edge) over half a decade.
void non_round_x_log_y(data::PlotParams& p) {
  p.XTYPE = "LIN";
  p.XMN = p.XAXIS[0].AXMIN = 0.1f;
  p.XMX = p.XAXIS[0].AXMAX = 1.0f;
  p.XIBN[1] = 7.0f;
  p.XAXIS[0].AXGHI = 7.0f;
  p.YTYPE = "LOG";
  p.YMN = p.YAXIS[0].AXMIN = 1.0f;
  p.YMX = p.YAXIS[0].AXMAX = 3.0f;
  p.YAXIS[1].AXMIN = 1.0f;
  p.YAXIS[1].AXMAX = 1.5f;
  p.YAXIS[1].AXPOS = 100.0f * (7.0f + 1.5f) / 13.0f;
  p.XLAB[0] = p.XLAB[1] = 0.5f;
  p.YLAB[0] = 150.0f;
  p.YLAB[1] = 130.0f;
}

// Two plot titles, the first longer than a small figure is wide, and a note block of
// three lines.
void titles_and_notes(data::PlotParams& p) {
  p.TITLE1 = "Tank test 7: pressure and temperature of water against time";
  p.TITLE2 = "Second title line";
  p.NOTE[1] = "Run 7, second note line";
  p.NOTE[2] = "Third note line";
}

// The second Y axis on the first, at the grid's left edge (the page runs from -1.5 to
// 11.5 grid units, AXPOS is in percent of it), and with `third` a third Y axis there too,
// for a curve of its own.
void y_axes_on_the_left(data::PlotParams& p, bool third) {
  data::AxisRecord& y2 = p.YAXIS[1];
  y2.AXPOS = 100.0f * 1.5f / 13.0f;
  y2.AXLMRG = 8.0f;
  if (!third) return;
  p.YAXIS[2] = y2;
  p.YAXIS[2].AXLBL = "Flow (l/s)";
  p.YAXIS[2].AXMIN = 0.0f;
  p.YAXIS[2].AXMAX = 50.0f;
  p.IXTBL[2] = p.IYTBL[2] = p.IXCOL[2] = p.IXAX[2] = 1;
  p.IYCOL[2] = p.IYAX[2] = 3;
  p.IFTYP[2] = data::fittype::Connect;
  p.ICCLR[2] = 10;
  p.ISTYL[2] = 5;
  p.ISYMB[2] = 0;
}

// The plot as bare as it comes: a LIN X axis of short numbers, no titles, no note, no
// second Y axis, one curve and its legend label.
void bare(data::PlotParams& p) {
  p.XTYPE = "LIN";
  p.XMN = p.XAXIS[0].AXMIN = 0.0f;
  p.XMX = p.XAXIS[0].AXMAX = 600.0f;
  p.TITLE1 = "";
  p.XLABEL = p.YLABEL = p.NOTE[0] = p.LABTXT[1] = "";
  p.IXTBL[1] = p.IYTBL[1] = 0;
}

constexpr double kCm = 72 / 2.54;
struct Size {
  const char* arg;
  double width, height;  // points; 0: the page cut to the drawing
};
const Size kSizes[] = {{"16cm,12cm", 16 * kCm, 12 * kCm}, {"8cm,6cm", 8 * kCm, 6 * kCm},
                       {"6cm,4.5cm", 6 * kCm, 4.5 * kCm}, {"page", 0, 0}};

TEST(FigureSizes, NoWordsOverlapAndEveryWordIsOnThePageAtEverySize) {
  REQUIRE_READER("pdftotext");
  REQUIRE_READER("pdfinfo");
  const Plot plots[] = {{"report", {}, 3},
                        {"non-round X, LOG Y", non_round_x_log_y, 0},
                        {"titles and notes", titles_and_notes, 3},
                        {"two Y axes at the left", [](data::PlotParams& p) { y_axes_on_the_left(p, false); }, 3},
                        {"three Y axes at the left", [](data::PlotParams& p) { y_axes_on_the_left(p, true); }, 3}};
  for (const Plot& plot : plots) {
    testing_support::TempDir dir;
    ReportFiles files(dir, false, plot.adjust);
    for (const Size& size : kSizes) {
      SCOPED_TRACE(std::string(plot.name) + " at " + size.arg);
      const std::string pdf = dir.file("figure.pdf");
      auto r = run_command(testing_support::quoted(MIRADOX_BINARY) + " plot " + testing_support::quoted(files.data) + " " +
                           testing_support::quoted(files.params) + " -o " + testing_support::quoted(pdf) + " --size " + size.arg);
      ASSERT_EQ(r.status, 0) << r.output;
      const auto [w, h] = page_size(pdf);
      if (size.width > 0) {
        EXPECT_NEAR(w, size.width, 0.5);
        EXPECT_NEAR(h, size.height, 0.5);
      }
      const std::vector<Word> words = pdf_words(pdf);
      ASSERT_GT(words.size(), 20u);
      int nine = 0, exponents = 0;
      for (size_t i = 0; i < words.size(); ++i) {
        const Word& a = words[i];
        EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= w && a.y1 <= h)
            << "\"" << a.text << "\" at " << a.x0 << "," << a.y0 << " .. " << a.x1 << "," << a.y1
            << " leaves the page of " << w << " x " << h;
        for (size_t j = 0; j < i; ++j)
          EXPECT_FALSE(overlap(a, words[j])) << "\"" << a.text << "\" overlaps \"" << words[j].text << "\"";
        if (!is_number(a.text)) continue;
        const double height = a.y1 - a.y0;
        if (std::fabs(height - 9.0) <= 1.0) {
          ++nine;
          // Non-round divisions print short: three decimals at most.
          const size_t point = a.text.find('.');
          EXPECT_TRUE(point == std::string::npos || a.text.size() - point - 1 <= 3) << a.text;
          continue;
        }
        ASSERT_NEAR(height, 0.7 * 9.0, 0.7) << "number " << a.text << " is neither 9 points nor an exponent";
        // An exponent: raised just after a "10", its top above the 10's.
        ++exponents;
        const bool raised_after_ten = std::any_of(words.begin(), words.end(), [&](const Word& ten) {
          return ten.text == "10" && a.x0 - ten.x1 >= 0 && a.x0 - ten.x1 < 1.5 && a.y0 < ten.y0 &&
                 a.y1 > ten.y0;
        });
        EXPECT_TRUE(raised_after_ten) << "exponent " << a.text << " is not set as a power of its 10";
      }
      EXPECT_GE(nine, 10) << "the axes keep numbers enough to read";
      if (plot.exponents > 0) {
        EXPECT_EQ(exponents, plot.exponents);
      }
    }
  }
}

// How far what is drawn stays from each edge of the page, left, right, top, bottom, in
// points: the figure rendered at 72 dpi, the rows and columns with any ink.
std::array<double, 4> ink_margins(const std::string& pdf, const testing_support::TempDir& dir) {
  const std::string stem = dir.file("ink");
  EXPECT_EQ(run_command("pdftoppm -r 72 -png -singlefile " + testing_support::quoted(pdf) + " " +
                        testing_support::quoted(stem)).status, 0);
  const testing_support::PngPixels png = testing_support::read_png_pixels(stem + ".png");
  int x0 = png.width, x1 = -1, y0 = png.height, y1 = -1;
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x) {
      const uint32_t c = png.px[static_cast<size_t>(y * png.width + x)];
      if (std::min({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF}) > 230) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  return {double(x0), double(png.width - 1 - x1), double(y0), double(png.height - 1 - y1)};
}

// The grid takes the room the text leaves: at every size the outermost text, or the
// grid's edge where no text stands beyond it, is a few points from the figure's edge on
// every side, the same few on each, whatever text the plot has.
TEST(FigureSizes, TheGridTakesTheRoomTheTextLeavesOnEverySide) {
  REQUIRE_READER("pdftotext");
  REQUIRE_READER("pdftoppm");
  const Plot plots[] = {{"report", {}, 0},
                        {"bare", bare, 0},
                        {"titles and notes", titles_and_notes, 0},
                        {"three Y axes at the left", [](data::PlotParams& p) { y_axes_on_the_left(p, true); }, 0}};
  for (const Plot& plot : plots) {
    testing_support::TempDir dir;
    ReportFiles files(dir, false, plot.adjust);
    for (const Size& size : kSizes) {
      if (size.width == 0) continue;  // the page is cut to the drawing anyway
      SCOPED_TRACE(std::string(plot.name) + " at " + size.arg);
      const std::string pdf = dir.file("figure.pdf");
      auto r = run_command(testing_support::quoted(MIRADOX_BINARY) + " plot " + testing_support::quoted(files.data) + " " +
                           testing_support::quoted(files.params) + " -o " + testing_support::quoted(pdf) + " --size " + size.arg);
      ASSERT_EQ(r.status, 0) << r.output;
      const char* sides[] = {"left", "right", "top", "bottom"};
      // The page's pad of 4 points, a digit's room below its baseline where numbers are
      // the lowest text, and a pixel.
      const std::array<double, 4> ink = ink_margins(pdf, dir);
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_GE(ink[k], 2.0) << sides[k];
        EXPECT_LE(ink[k], 9.0) << sides[k] << ": room the grid did not take";
      }
      // The words at the left and bottom (a Y axis's numbers or title, an X axis's) are
      // as near their edges.
      double left = 1e9, bottom = 1e9;
      for (const Word& w : pdf_words(pdf)) {
        left = std::min(left, w.x0);
        bottom = std::min(bottom, size.height - w.y1);
      }
      EXPECT_LE(left, 7.0);
      EXPECT_LE(bottom, 7.0);
    }
  }
}

}  // namespace
