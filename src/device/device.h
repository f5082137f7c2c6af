// Plot devices: the drawing primitives and their back ends (screen raster, HP-GL pen
// plotters and the LaserJet III, PostScript, and the PDF, SVG and PNG figures), the pen
// mapping screen and screen prints.
//
// Every routine takes the library state record first (owned by the caller, see
// device/library.h), then the routine's own arguments in their classic order. Arrays are spans;
// point k of a PLINE is X(1 + (k-1) INCX), Y(1 + (k-1) INCY), and points the spans do not
// hold are not drawn. A point with a coordinate that is not finite (NaN, infinity, or
// one that maps to such a device coordinate) is skipped: it gets no marker and the line
// is broken there, going on from the next finite point.
//
// Calling order for one plot: PLTBEG, the setters of the plot composition (which fill
// the scaling fields of the record), any number of PLINE, SYMBL, PTEXT and PNUM, PLTEND.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "device/library.h"

namespace device {

// What the calls in its scope draw (device/backend.h), restored when it ends.
class DrawingRole {
 public:
  DrawingRole(Library& lib, Role role) : lib_(lib), before_(lib.role) { lib.role = role; }
  ~DrawingRole() { lib_.role = before_; }
  DrawingRole(const DrawingRole&) = delete;
  DrawingRole& operator=(const DrawingRole&) = delete;

 private:
  Library& lib_;
  Role before_;
};

// The numbers and title of one axis drawn in its scope, for the figure devices' layout
// (device/backend.h, TextPlace). `line` is where the axis runs across its direction
// (a Y value for an X axis), `tick_end` where its outward ticks end, `side` -1 for
// numbers below an X axis or left of a Y axis and +1 above or right.
class AxisText {
 public:
  AxisText(Library& lib, bool x_axis, float line, float tick_end, int8_t side, bool far = false)
      : lib_(lib), before_(lib.place) {
    lib.place.axis = ++lib.place_serials;
    lib.place.x_axis = x_axis;
    lib.place.line = line;
    lib.place.tick_end = tick_end;
    lib.place.side = side;
    lib.place.far = far;
    lib.place.rank = 0;
  }
  ~AxisText() { lib_.place = before_; }
  AxisText(const AxisText&) = delete;
  AxisText& operator=(const AxisText&) = delete;

 private:
  Library& lib_;
  TextPlace before_;
};

// A text with the legend sample drawn before it, and its line of the note block (0:
// not a note): the figure devices move them together.
class TextGroup {
 public:
  TextGroup(Library& lib, int32_t note_line = 0) : lib_(lib), before_(lib.place) {
    lib.place.group = ++lib.place_serials;
    lib.place.note_line = note_line;
  }
  ~TextGroup() { lib_.place = before_; }
  TextGroup(const TextGroup&) = delete;
  TextGroup& operator=(const TextGroup&) = delete;

 private:
  Library& lib_;
  TextPlace before_;
};

// ---- Primitives and dispatch
// Begins a plot: validates IDEV (else message and ProgramStop " STOP-IDEV error"),
// resets the per-plot state, sets raster size and colour defaults, calls PCPLON.
void PLTBEG(Library& lib, int32_t IDEV, int32_t LEVEL);
// Device plot-on for the current IDEV: graphics mode, plotter set-up, PostScript set-up;
// an invalid code is refused with a message and a key wait (nothing is drawn).
void PCPLON(Library& lib);
// Re-enters plot mode after a text-mode message: the screen returns to graphics (and
// is cleared, as the adapters do); an output file stays open and unchanged.
void PLTRES(Library& lib);
// Leaves graphics for a text-screen message during a plot (screens only); PLTRES returns.
void text_mode(Library& lib);
// Polyline through |N| points with line type LTYP and marker ISYM at every point
// (either may be 0); N < 0 draws the lines in XOR on the screen.
void PLINE(Library& lib, std::span<const float> X, std::span<const float> Y, int32_t N,
           int32_t LTYP, int32_t ISYM);
// One marker at a data point.
void SYMBL(Library& lib, float X, float Y, int32_t ISYM);
// One line of text; NCHC is the colour-coded character count (negative: XOR on screen).
void PTEXT(Library& lib, float X, float Y, int32_t MODE, float HEIGHT, float ANGLE,
           int32_t JUST, std::string_view TEXT, int32_t NCHC);
// A number, formatted by NUMTXT (IFMT: digits, colour in the hundreds, > 10000 minimum
// width, negative XOR) and drawn by PTEXT.
void PNUM(Library& lib, float X, float Y, int32_t MODE, float HEIGHT, float ANGLE,
          int32_t JUST, float VALUE, int32_t IFMT);
// VALUE as its shortest readable text (at most 20 characters) in TEXT, N its length.
void NUMTXT(std::string& TEXT, float VALUE, int32_t NDEC, int32_t& N);
// Data coordinate to screen pixel column / row (rows from the top); not clipped. A
// coordinate that is not finite gives -1000000000 (off every raster); results are held
// within +/-1000000000.
int32_t XPIX(const Library& lib, float X);
int32_t YPIX(const Library& lib, float Y);
// From here to the end of the page the fine grid's thin lines (paper devices only).
void thin_lines(Library& lib);
// The grid box in force is the plot's main grid: the figure devices fit their margins
// around it, shrinking it until the text set in points beside it is on the figure.
void main_grid(Library& lib);
// Curves drawn from here on are clipped to the grid box in force (on) or not (off), on
// the devices that clip in the drawing itself (the figure devices).
void clip_to_grid(Library& lib, bool on);
// Ends the plot: screen beep, key wait (print keys), text mode; "SP0;" (and the LaserJet
// exit) and close on a plotter; "showpage" and close on PostScript.
void PLTEND(Library& lib);

// ---- Screen graphics (IDEV 20, 21, 22, 25, 27); pixel rules in device/raster.h
// Hercules only (21, 25): XOR of a whole pixel column / row, for cursor placement.
void crosshair_column(Library& lib, int32_t x);
void crosshair_row(Library& lib, int32_t y);
// Whether `key` asks for a screen print at the end of a plot on device IDEV.
bool is_print_key(int32_t IDEV, uint8_t key);

// ---- PostScript (IDEV 28xx); output to lib.ps.out
// Set-up: file name (or "LPT1" and the printer check), orientation, header and prolog;
// reduces IDEV to 28.
void PSSET(Library& lib, int32_t& IDEV);
// Recomputes the point mapping from page, grid and window; K = 1 arms it first.
// Called by the window (K = 1), page and grid (K = 0) setters when IDEV = 28.
void PSSCAL(Library& lib, int32_t K);
// Data coordinate to points.
float PSXPT(const Library& lib, float X);
float PSYPT(const Library& lib, float Y);
// Markers and polyline as PostScript lines (colour ignored).
void PSLINE(Library& lib, const Points& p, const LineSpec& line, const MarkerSpec& marker);
// One text line as PostScript (colour ignored).
void PSTEXT(Library& lib, const TextSpec& text);
// "showpage" and close of the output unit; a failed output is reported on the screen.
void PSEND(Library& lib);

// ---- Pen plotters (23, 24, 26xx) and the LaserJet III (29xx, a plotter file): HP-GL
// command pieces, each sent to the serial port or written as one line of the plotter
// file. Internals in device/hpgl.h.
// Sets the three plotter option flags and the option marker 1234.
void PLTFLG(Library& lib, bool quit_offer, bool grid_question, bool rotated);
// The plotter status word (1 plot goes on, 0 declined or quit).
void PLTSTS(const Library& lib, int32_t& status);
// Plotter set-up at the start of a plot: file name (26xx, 29xx) or serial port, same
// settings, grid style, orientation, P1/P2, LaserJet framing, ready prompt, "SP1;SC,".
// Reduces 26xx to 26 and 29xx to 29.
void HPSET(Library& lib, int32_t& IDEV);
// Sends STRING (up to its "\" terminator) to the plotter; ISTAT 0 sent, 2 user quit,
// 3 no such port (or a port that cannot be opened or has failed).
void HPPLOT(Library& lib, int32_t PORT, std::string_view STRING, int32_t& ISTAT);
// Serial transmission: per character the Q key check, the handshake wait (dots while
// busy), the send (dark shade on a time-out) and the echo on the console.
void SERSND(Library& lib, int32_t PORT, std::string_view STRING, int32_t& ISTAT);
// Writes STRING up to its terminator as one record (127 characters a line at most) of
// the plotter file; ISTAT 0.
void HPFILE(Library& lib, int32_t UNIT, std::string_view STRING, int32_t& ISTAT);
// Opens COM`PORT` at 9600 baud, 7 data bits, no parity, one stop bit; returns its status.
void SERINI(Library& lib, int32_t PORT, uint8_t& modem_status, uint8_t& line_status);
// Data coordinate to plotter user units, held within -32767..32767.
float HPXU(const Library& lib, float X);
float HPYU(const Library& lib, float Y);
// Markers (user-defined characters, or relative moves on the LaserJet) and the polyline.
void HPLINE(Library& lib, const Points& p, const LineSpec& line, const MarkerSpec& marker);
// One text label: position, size, direction (0 or 90 degrees), justification, text.
void HPTEXT(Library& lib, const TextSpec& text);
// Pen velocity command: "VS" and the velocity, or "VS;" for 0.001 and below.
void HPVEL(Library& lib, float VEL);
// After the page setter stored a new page extent on IDEV 23, 24, 26: recompute HPSC
// and send the scaling command.
void plotter_page_changed(Library& lib);
// Sends one command piece from the plot driver (its clip window) with the error
// handling of the drawing routines: a quit or a failed port ends the plot.
void plotter_command(Library& lib, std::string_view piece);

// ---- Device selection and pen mapping
// The pen mapping screen: edits the N pen numbers PENS (the program passes 15).
void PENMAP(int32_t N, std::span<int32_t> PENS);

// ---- Screen prints (devices 20, 21, 22, 25, 27; keys of is_print_key)
// Prints the screen for `key` on `printer`, whose LPT1 status was `status`: a status
// other than 90h first shows the FIX PRINTER text and lets the user give up with Q. A
// key pressed during the print stops it after the current band or row. False when
// nothing was printed (not a print key, or the user gave up).
bool print_screen(Library& lib, uint8_t key, platform::ByteSink& printer, uint8_t status);
// The end-of-plot hook: print_screen to LPT1; a failed print is reported.
void print_screen_to_lpt1(Library& lib, uint8_t key);

}  // namespace device
