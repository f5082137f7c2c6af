// The figure devices (30 PDF, 31 SVG, 32 PNG): one drawing for all three. The back end
// lays the plot's page out on a figure of the size the user chose (16 cm x 12 cm unless
// told otherwise; y up, in points), or on the landscape PostScript page (720 x 540
// points) cropped to what was drawn plus a 1/8-inch margin. Text keeps its size in points
// and lines their width in points whatever the figure's size, as a typesetter expects;
// both follow from what each item is (its role), and so does its colour on paper. The
// display list is written as PDF and PNG through cairo, and as SVG directly so its text
// stays text a user can edit and search.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "device/backend.h"
#include "platform/printer.h"

namespace device {

enum class FigureFormat { Pdf, Svg, Png };

std::unique_ptr<Backend> make_figure_backend(FigureFormat format);

// ---- The display list

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
// A screen colour (0..15, higher codes taken modulo 16) as it prints on white paper:
// white draws black, yellow a dark gold, the bright colours darkened, 0 is the paper.
// The figures' screen colours (--colours screen).
Rgb paper_colour(int32_t colour);
// A screen colour in the figures' print palette: the colour-blind-safe qualitative
// palette of Okabe and Ito (blue, bluish green, sky blue, vermillion, reddish purple,
// orange; white prints black, dark grey grey), 0 is the paper.
Rgb print_colour(int32_t colour);
// The colour an item is drawn in. With paper colours the frame, axes, numbers and titles
// are black and the grid light grey whatever their colour fields say, and curves,
// markers, fits, labels, notes and anything unnamed keep the colour the user gave, in
// the print palette.
Rgb figure_colour(Role role, int32_t colour, bool paper_colours);
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGridGrey{176, 176, 176};
// The fine grid and a LOG axis's in-decade lines: lighter than the grid, so the decades
// and the numbered lines lead. gnuplot and matplotlib draw a log axis's grid at the
// decades only, with minor ticks between; a grid here is switched on to read values off,
// as from log paper, so the in-decade lines stay, as hairlines that recede in print.
inline constexpr Rgb kFineGridGrey{210, 210, 210};

// The width of a line in points, before --line-width: curves and fits 1.0, the frame and
// the axes 0.8, the grid 0.4 (0.25 from the fine grid on), the fine grid and in-decade
// lines 0.25, markers 0.6; anything unnamed as on the PostScript page (0.5, 0.1 from the
// fine grid on).
float line_width(Role role, bool fine_grid);
inline constexpr float kMarkerLineWidth = 0.6f;
// The figures' markers at symbol factor 1 are 5 points across (the PostScript page's 6
// times this). On a dense noisy curve 6-point boxes in 0.8-point lines ran into one dark
// band; matplotlib's default (6 points, edges of 1) is as heavy, gnuplot's (about 5, in
// half-point lines) lets single points be told apart. These sit between, still plain
// to see on a sparse curve at 16 cm.
inline constexpr float kFigureMarkerScale = 5.0f / 6.0f;
// The size of a text in points: axis numbers 9 (their exponents 0.7 of that, as the axes
// make them on the pen plotters), axis titles, labels and notes 10, plot
// titles 11 at the default sizes of their fields (numbers 0.11 page units, the others
// 0.125), and in proportion to the field's height otherwise; 1 point at least. Text
// the driver has not named is sized as on the PostScript page.
double text_points(Role role, float height);
// The dash pattern of a line style in points for a line of `width` points: the PostScript
// page's pattern at 1 point, in proportion otherwise; empty for a solid line.
std::vector<double> dash_pattern(int32_t style, double width);

// A rectangle in page points.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 >= x0 && y1 >= y0); }
  void add(double x, double y, double r = 0);
  void add(const Box& b);
  Box intersect(const Box& b) const;
};
inline constexpr Box kNoBox{1, 1, 0, 0};

// One unbroken polyline (a gap at a point that is not finite starts a new one).
struct Stroke {
  std::vector<float> xy;  // x0, y0, x1, y1 ... in page points
  int32_t style = 1;      // 1 solid, 2 dotted, 3 dot-dash, 4 short dash, 5 long dash
  Rgb colour;
  float width = 0.5f;
  int32_t clip = -1;      // index into Figure::clips, -1: not clipped
};

// Markers of one shape, size and colour (the PostScript page's marker procedures).
struct Markers {
  std::vector<float> xy;
  int32_t shape = 1;       // 1 plus, 2 triangle, 3 X, 4 box, 5 diamond
  float size = 1.0f;       // 3 points from the centre at 1 (the symbol factor, scaled)
  Rgb colour;
  float width = 0.5f;
  int32_t clip = -1;
  std::vector<uint32_t> repeats;  // how many markers each one stands for; empty: one each
  // x0, y0, x1, y1 of the points of each stack of markers drawn as the ink they make
  // together (device/figure_marker_stacks.h); those markers are not in `xy`.
  std::vector<float> stacks;
};

// The farthest a marker of `m` reaches from its point: the diamond's corner.
inline double marker_reach(const Markers& m) { return 3.0 * std::sqrt(2.0) * std::fabs(m.size) + m.width; }

// One line of text; the anchor is on the baseline, `h` says how the text sits on it.
struct Label {
  float x = 0, y = 0;      // anchor in page points
  float size = 12;         // font size in points
  float angle = 0;         // degrees counter-clockwise
  int32_t h = 1;           // 1 starts, 2 is centred on, 3 ends at the anchor
  std::string utf8;
  Rgb colour;
  float advance = 0;       // width of the text in the figure's font
};

using Item = std::variant<Stroke, Markers, Label>;

struct Figure {
  std::vector<Item> items;  // in drawing order
  std::vector<Box> clips;
  Box bounds = kNoBox;      // everything drawn, in page points
  Box page = kNoBox;        // the figure's size; empty: cropped to what was drawn
};

// The font the figure's text is drawn in: metrics of the PostScript page's Times-Roman.
inline constexpr std::string_view kFigureFont = "Nimbus Roman";
inline constexpr std::string_view kSvgFontFamily = "Times, Nimbus Roman, serif";
// The margin around the drawing: 1/8 inch.
inline constexpr double kFigureMargin = 9.0;

// Width, ascent and descent of a text in the figure font at a size (points).
struct TextMetrics {
  double advance = 0, ascent = 0, descent = 0;
};
// As the PostScript page measures it for its bounding box (hinted: whole points at whole
// sizes).
TextMetrics measure_text(std::string_view utf8, double size);
// As the figures set it (unhinted, as PDF and SVG readers lay the text out): the layout
// and the justification of the figures' text use these.
TextMetrics figure_text_metrics(std::string_view utf8, double size);

// The page area a figure is cut to: its page when it has a size, else its bounds with
// the margin (a figure with nothing drawn keeps a one-inch square so the file is still
// valid).
Box crop_box(const Figure& figure);

// Writers: the figure's bytes to `out`; true when all went, else `error` says why not.
bool write_svg(const Figure& figure, platform::ByteSink& out, std::string& error);
bool write_pdf(const Figure& figure, platform::ByteSink& out, std::string& error);
// The PNG records its resolution (a pHYs chunk), so a reader places it at its true size.
bool write_png(const Figure& figure, platform::ByteSink& out, int dpi, std::string& error);

// CP437 text as UTF-8.
std::string cp437_to_utf8(std::string_view text);

}  // namespace device
