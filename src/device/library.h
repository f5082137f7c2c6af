// The drawing library's state record: window, page extent, grid box, raster size, symbol
// size, item colours, array strides, pen map and the scaling fields that the plot
// composition's setters fill (window, ticks, axis offsets, character heights, void
// region). The caller (the Session) owns one `Library` and passes it by reference to
// every primitive; `PLTBEG` resets the per-plot fields at the start of every plot.
//
// The record also keeps what lives for the whole run: the PostScript writer state, the
// plotter state block, where output goes (`DeviceIO`) and the back end that is drawing
// while a plot is on.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/backend.h"
#include "platform/printer.h"
#include "platform/serial.h"

namespace device {

// The library level the program is written for; PCOLOR and SETTIC need at least this.
inline constexpr int32_t kLibraryLevel = 501;
inline constexpr int kItemColours = 10;
inline constexpr int kPenMapSize = 15;


// A fixed array indexed from 1, as the item colours COLR(1..10) and the pen map(1..15).
template <typename T, size_t N>
struct OneBased {
  std::array<T, N> at0{};
  T& operator()(size_t i) { return at0.at(i - 1); }
  const T& operator()(size_t i) const { return at0.at(i - 1); }
  void fill(T value) { at0.fill(value); }
  static constexpr size_t size() { return N; }
  bool operator==(const OneBased&) const = default;
};

// What a PostScript page holds, for its bounding box: the orientation and the extent of
// what was drawn in page points (x0, y0, x1, y1; empty while x0 > x1).
struct PageInk {
  bool portrait = false;
  std::array<double, 4> drawn{1, 1, 0, 0};
};

// The PostScript writer's state; lives for the whole run (symbol size and scale
// arming carry over from plot to plot, dash style and font size restart with each set-up).
struct PostScriptState {
  int32_t unit = 0;           // the xx of 28xx
  std::string file_name;      // as the user typed it (trailing blanks removed)
  std::unique_ptr<platform::ByteSink> out;  // the open output unit; null when none
  int32_t dash = 0;           // line style whose "setdash" was written last
  int32_t font_size = 0;      // point size whose "scalefont" was written last
  bool font_437 = false;      // the font set last is the one encoded for code page 437
  bool encoding_written = false;  // that font has been defined in this file
  float symbol_size = 0.0f;   // SYMFAC whose "/Symsiz" line was written last
  float X0 = 0, WX = 0, SX = 0;  // X offset, grid width (points), points per data unit
  float Y0 = 0, HY = 0, SY = 0;  // likewise for Y
  bool armed = false;         // set by the first window setting of the run, never cleared
  // What the page holds, for its bounding box; shared with the output, which writes the
  // box in the header when it is closed.
  std::shared_ptr<PageInk> ink = std::make_shared<PageInk>();
};

// The plot driver's clip window set-up for pen plotters (plot::HPCLIP): asked at the
// first plotter plot of a run and kept for the rest of it.
struct ClipSetup {
  int32_t IPTYPE = 0;  // plotter model 1..4; 0 until the user has answered
  bool clip = false;   // clip each curve to its grid
  std::array<float, 4> other{}, other_rotated{};  // P1x, P1y, P2x, P2y typed for model 4
};

// The plotter state block (pen plotters and the LaserJet III); lives for the whole run.
// Filled by the HP-GL back end; PLTBEG sets the LaserJet flag.
struct PlotterState {
  float HPSC = 1.0f;          // plotter user units per page unit
  int32_t status = 1;         // 1 while the plot goes on; 0 when declined or quit
  bool quit_offer = false;    // option flag 1: the ready prompt offers 'Q'
  bool grid_question = false; // option flag 2: ask solid or dashed grid
  bool rotated = false;       // option flag 3 / portrait chosen
  int32_t option_marker = 0;  // 1234 when PLTFLG has set the three flags
  int32_t file_unit = 0;      // the xx of 26xx and 29xx
  bool laserjet = false;      // the stream goes to a LaserJet III (29xx)
  bool first_time = true;     // no set-up has run yet in this run
  // What HPSET keeps from one set-up to the next ("same plot settings as last plot").
  OneBased<int32_t, kItemColours> saved_COLR{};
  char orientation = '\0';    // previous orientation letter ('P', 'L'); NUL at first
  char keep_set = '\0';       // previous keep/set letter; NUL at first
  // Where the commands go: the plotter file of 26 (open while a plot is on) and the
  // serial port of 23 or 24 (opened by the set-up, kept for the run).
  std::unique_ptr<platform::ByteSink> out;
  std::string file_name;
  std::unique_ptr<platform::SerialPort> serial;
  int32_t serial_port = 0;    // which COM the open serial port is (1, 2)
  // The serial plotter's side of the stream: true while the last piece sent left a
  // command without its end (a polyline's "PA" and coordinate pairs go one by one), and
  // the rest of a command that a quit could not finish because the port took nothing
  // more. That rest goes out first when the port is used again, so the plotter only
  // ever reads whole commands.
  bool command_open = false;
  std::string unfinished;
  ClipSetup clip;
};

// The figure's default size: 16 cm x 12 cm, which drops into an A4 or Letter report at 100 %.
inline constexpr double kPointsPerCm = 72.0 / 2.54;
inline constexpr double kDefaultFigureWidth = 16.0 * kPointsPerCm;
inline constexpr double kDefaultFigureHeight = 12.0 * kPointsPerCm;

// The figure devices' output (30 PDF, 31 SVG, 32 PNG): named by the user at the start
// of each plot, or given beforehand by the command line, which then asks nothing.
struct FigureOutput {
  std::string given_path;     // set: write here without a question
  int32_t dpi = 150;          // PNG dots per inch
  // The figure's size in points; 0 x 0 is the landscape page cropped to what was drawn.
  double width = kDefaultFigureWidth, height = kDefaultFigureHeight;
  float line_scale = 1.0f;    // every line width multiplied by this
  bool paper_colours = true;  // black text and frame, grey grid, a print-safe palette
  // Where the size asked last is kept from run to run (beside the settings file, whose
  // records stay as they are); empty: kept for this run only.
  std::string size_file;
  std::string file_name;      // the file of the plot being drawn
  std::string error;          // why the last figure was not written; empty when it was
};

// The paper devices' set-up given beforehand (26 plotter file, 28 PostScript, 29 LaserJet),
// as the command line gives it: a question whose answer the record holds is not asked, one
// it leaves empty is asked on screen as at the menu (an empty record asks everything).
struct PaperSetup {
  std::string file_path;               // the output: no name nor overwrite question
  char orientation = '\0';             // 'P' portrait or 'L' landscape
  std::optional<float> pen_velocity;   // plotters (0: no velocity command)
  int32_t plotter_model = 0;           // 1 HP7475A, 2 HP7470A, 3 HP7550A
  char grid_style = '\0';              // 'S' solid or 'D' dashed
  char keep_p1p2 = '\0';               // 'K' keep the plotter's P1/P2 or 'S' set them
  bool pen_map_kept = false;           // the pen map stays as it is, not shown
  bool ready_waived = false;           // the plotter's ready prompt is not waited for
  // Why the output was not written (set only for a given file_path, which then shows no
  // message and waits for no key: the command line reports it); empty when it was.
  std::string error;
};

struct Library;
// The screen print of the end-of-plot keys, to LPT1 (device/screen_print.cpp).
void print_screen_to_lpt1(Library& lib, uint8_t key);

// Where device output goes; set once by the Session (tests replace parts of it).
struct DeviceIO {
  // What "LPT1" reaches: MIRADOX_LPT1 (a path, or "|command"), default "|lp".
  std::string lpt1 = platform::configured_printer_target();
  // When set, every primitive goes to the recording back end instead of the device:
  // one text line per call, nothing drawn, no questions asked, no key waited for.
  std::vector<std::string>* record = nullptr;
  // The serial pen plotters: COM1 and COM2 from MIRADOX_COM1 / MIRADOX_COM2.
  std::string com1 = platform::configured_serial_path(1);
  std::string com2 = platform::configured_serial_path(2);
  // When set, answers the serial ports' modem status (tests stand in for DSR this way).
  platform::ModemStatusQuery modem_status;
  // How long a serial plotter may stay busy before the user is asked whether to wait on.
  std::chrono::milliseconds plotter_patience{60000};
  // Screen print at the end of a screen plot (key character as given); empty: none.
  std::function<void(struct Library&, uint8_t key)> screen_print = print_screen_to_lpt1;
};

struct Library {
  // ---- Set by PLTBEG at every plot
  int32_t LEVEL = kLibraryLevel;
  int32_t IDEV = dev::VGA;
  float SYMFAC = 1.0f;
  float PXL = 0.0f, PXR = 23.46f, PYB = 0.0f, PYT = 17.0f;   // page extent, page units
  float GXL = 6.73f, GXR = 16.73f, GYB = 4.0f, GYT = 14.0f;  // grid box, page units
  int32_t NX = 640, NY = 350;   // largest raster column and row
  OneBased<int32_t, kItemColours> COLR{{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
  int32_t INCX = 1, INCY = 1;   // strides through the X and Y arrays of PLINE
  OneBased<int32_t, kPenMapSize> IPMAP{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
  int32_t NKPMAP = kPenMapSize; // the library's own count of pen map entries
  bool MOUSE = false;           // a mouse is present
  bool mouse_first_use = false; // cursor placement flags, set by PLTBEG when a mouse is
  bool mouse_moved = false;     //   present: first true, second false

  // ---- Scaling state (filled by the plot composition's setters)
  float XMIN = 0.0f, XMAX = 1.0f, YMIN = 0.0f, YMAX = 1.0f;  // window; kept by PLTBEG
  int32_t NXTIC = 50, NYTIC = 50;
  bool FINEX = false, FINEY = false;
  int32_t TICCX = 1, TICCY = 1;
  float LABOX = 8.0f, LABOY = 7.0f;
  float NUMOX = 1.75f, NUMOY = 1.25f;
  float CHLAB = 0.155f, CHNUM = -1.0f;
  float VFX1 = 0.0f, VFX2 = 0.0f, VFY1 = 0.0f, VFY2 = 0.0f;  // void region, window fractions
  int32_t LTVOID = 1;
  bool VOIDON = false;
  Role role = Role::Other;      // what the plot driver is drawing (DrawingRole sets it)
  TextPlace place;              // where a text belongs (AxisText, TextGroup set it)
  int32_t place_serials = 0;    // the serials AxisText and TextGroup have handed out

  // ---- Kept for the whole run
  PostScriptState ps;
  PlotterState hp;
  FigureOutput fig;
  PaperSetup paper;
  DeviceIO io;
  std::unique_ptr<Backend> backend;  // drawing between PCPLON and PLTEND; null otherwise

  Library();
  ~Library();
  Library(Library&&) noexcept;
  Library& operator=(Library&&) noexcept;
};

}  // namespace device
