// The seam between the drawing primitives and the devices. The primitives decode their
// arguments once (colour in the hundreds, trailing blanks, minimum heights) into the
// small records below and hand the call to one back end: the screen raster, the
// PostScript writer, the pen plotters, the figure files (PDF, SVG, PNG), or the recorder
// used by tests.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "device/device_table.h"

namespace device {

struct Library;

// What a drawing call draws, as the plot driver knows it. The figure devices take each
// item's width, text size and paper colour from it; every other device ignores it.
enum class Role : uint8_t {
  Other,      // anything the driver has not named
  Frame,      // the grid's frame and the void's border
  Axis,       // ticks and the axis lines drawn outside the grid
  Grid,       // grid lines across the grid
  FineGrid,   // lines between the numbered ones: the fine grid, a LOG axis's in-decade lines
  Number,     // axis numbers
  Exponent,   // the raised exponents of a LOG axis's decade numbers
  AxisTitle,  // the label of an axis
  PlotTitle,  // the two plot titles
  Curve,      // a curve's line through its points
  Marker,     // the markers of a curve
  Fit,        // a fitted or spline curve
  Label,      // free labels and their legend samples
  Note,       // the note block and its legend samples
};

// Where a text belongs, for the figure devices, which set axis numbers, axis titles and
// the note block's lines in points from their measured size (device/figure_layout.h);
// every other device draws them where the driver puts them. The plot driver fills it
// in the record (scopes in device/device.h) while it draws them.
struct TextPlace {
  // The axis whose numbers and title are being drawn: a new serial for each axis drawn,
  // 0 while none is.
  int32_t axis = 0;
  bool x_axis = true;      // numbers spread along x and stand off in y
  float line = 0;          // where the axis runs: a Y value for an X axis, an X value for a Y axis
  float tick_end = 0;      // where its outward ticks end (as `line` when they point inward)
  int8_t side = -1;        // -1 numbers below an X axis / left of a Y axis, +1 above / right
  bool far = false;        // its title stands a line further out ("<" before a Y label)
  // The number being drawn: where numbers crowd, the highest ranks are left out first.
  int32_t rank = 0;
  // A text and the legend sample drawn before it: a new serial for each, 0 while none is.
  int32_t group = 0;
  int32_t note_line = 0;   // the line (1..10) of the note block being drawn; 0: not a note
};

// A line type decoded: the colour taken out of the hundreds (or of a negative code) and
// the style left as the code gives it: 0 no line, 1 solid, 2 dotted, 3 dot-dash,
// 4 short dash, 5 long dash. Each device folds the other numbers its own way (the screen
// and paper draw them solid, the pen plotters take them modulo 5).
struct LineSpec {
  int32_t code = 0;    // LTYP as given
  int32_t style = 0;
  int32_t colour = 1;
  bool background = false;  // code 100: solid in colour 0, which erases on the screen
  bool xor_mode = false;    // PLINE with N < 0 (screen only)
  Role role = Role::Other;
};

// A marker code decoded: the colour taken out of the hundreds, the sign out of the
// number. Shapes 1 plus, 2 triangle, 3 X, 4 square, 5 diamond; each device folds the
// other numbers its own way. Any nonzero code draws a marker on the screen and on paper;
// the pen plotters draw none for a number of 0 (codes such as 200).
struct MarkerSpec {
  int32_t code = 0;    // ISYM as given; 0: no marker
  int64_t number = 0;  // |ISYM| up to 100, the last two digits above
  int32_t colour = 1;
  bool xor_mode = false;  // a negative code (screen only)
  Role role = Role::Other;
};

// The screen's and the paper's rules: the five styles, anything else solid, 0 nothing.
inline int32_t solid_unless_known(int32_t style) {
  if (style == 0) return 0;
  return style >= 1 && style <= 5 ? style : 1;
}
// The shape a marker number draws on the screen and on paper: a plus unless 1..5.
inline int32_t plus_unless_known(int64_t number) {
  return number >= 1 && number <= 5 ? static_cast<int32_t>(number) : 1;
}
// Paper (PostScript and the figures): an erasing line would be invisible on white and is
// left out, and a marker number reads its last two digits.
inline int32_t paper_style(const LineSpec& line) {
  return line.background ? 0 : solid_unless_known(line.style);
}
inline int32_t paper_shape(const MarkerSpec& marker) { return plus_unless_known(marker.number % 100); }

// The points of one PLINE: point k (1-based) is (x[1 + (k-1) INCX], y[1 + (k-1) INCY]).
struct Points {
  std::span<const float> x, y;
  int32_t n = 0;
  int32_t incx = 1, incy = 1;
  float X(int32_t k) const { return x[static_cast<size_t>((k - 1) * incx)]; }
  float Y(int32_t k) const { return y[static_cast<size_t>((k - 1) * incy)]; }
};

// The points of a PLINE of |N| points that the spans can actually give with these
// strides (a short array ends the line early instead of being read past its end).
Points points_of(std::span<const float> x, std::span<const float> y, int32_t N, int32_t incx,
                 int32_t incy);

// One line of text, trimmed of trailing blanks and NULs, never empty.
struct TextSpec {
  float x = 0, y = 0;
  int32_t mode = 1;     // 1 data, 2 window fractions, 3 page units, 4 page fractions, 5 pixels
  float height = 0;     // page units; below 0: the screen's small digit font
  float angle = 0;      // degrees counter-clockwise
  int32_t just = 11;    // 10 h + v
  std::string_view text;
  int32_t count_code = 0;  // NCHC as given
  int32_t colour = 1;
  bool xor_mode = false;
  Role role = Role::Other;
};

// The data value at a text position given in MODE (page units and page fractions go
// through the grid box); false for MODE 5 (device pixels), which has no meaning on paper.
bool text_position(const Library& lib, float v, int32_t mode, bool is_x, float& out);

class Backend {
 public:
  virtual ~Backend() = default;
  // Plot on: graphics mode, or the output's set-up dialogue and prolog.
  virtual void begin(Library& lib) = 0;
  // Back to plot mode after a text-mode message (PLTRES).
  virtual void resume(Library& lib) = 0;
  // Leave graphics so a message can be written on the text screen.
  virtual void to_text(Library& lib) = 0;
  // Markers at the points and a line through them, in the device's order.
  virtual void polyline(Library& lib, const Points& p, const LineSpec& line,
                        const MarkerSpec& marker) = 0;
  virtual void marker(Library& lib, float x, float y, const MarkerSpec& marker) = 0;
  virtual void text(Library& lib, const TextSpec& text) = 0;
  // End of plot: key wait and text mode on the screen, "showpage" and close on paper.
  virtual void end(Library& lib) = 0;
  // Curves drawn from here on are clipped to the grid box in force (on), or not (off).
  // Devices that clip through commands of their own (pen plotters) or not at all ignore it.
  virtual void clip_to_grid(Library&, bool /*on*/) {}
  // The fine grid is drawn with thin lines from here to the end of the page.
  virtual void thin_lines(Library&) {}
  // The grid box in force is the plot's main grid (the figures lay their margins out
  // around it); every other device ignores it.
  virtual void main_grid(Library&) {}
};

// The back end for the library's current device (or the recorder when one is set).
std::unique_ptr<Backend> make_backend(Library& lib);

}  // namespace device
