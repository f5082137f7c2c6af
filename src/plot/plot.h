// Plot composition: turning the tables and the plot parameter set into a plot. The plot
// driver walks the curves, checks and prepares their data, fits them and draws them; the
// scaling setters fill the drawing library's record (window, page, grid, ticks, colours,
// axis offsets, character heights, void region); the axes routines draw grid, frame,
// numbers and labels; the label pass draws the free labels and the note block with their
// legend samples and lets the user place marked items with a cross-hair cursor.
//
// Every routine takes the drawing library's record first (device/library.h), then its
// own arguments in their classic order. Tables, rows, columns and curves count from 1.
// Messages go to the text screen through the screen toolkit (screen/screen.h).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/params.h"
#include "data/store.h"
#include "device/library.h"
#include "fit/fit.h"
#include "fitinfo/fitinfo.h"

namespace plot {

// ---- The plot driver (doplot.cpp, compos.cpp)

inline constexpr int32_t kFitPoints = 50;  // NFIT: points of a fitted or spline curve
inline constexpr float kDefaultVelocity = 38.0f;

enum class Mode { Plot, FitInformation };

// The six default item colours settled at start-up: 1 curves, 2 text, 3 grid and ticks,
// 4 axes, 5 axis numbers, 6 axis labels.
using ItemColours = std::array<int32_t, 6>;

// What the driver keeps from one call to the next for the whole run.
struct PlotState {
  fitinfo::FitTable fits{};           // per curve: degree used and coefficients of the last fit
  fit::LsqWork lsq;               // least-squares work storage, reused from fit to fit
  fit::StintpState stintp;        // spline normalisation of the point set being evaluated
  int32_t list_curve = 1;         // the curve under the marker of the fit-information list
  std::array<int32_t, 15> pen_map{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // plotters
  float velocity = kDefaultVelocity;  // pen velocity of the current plotter plot
  std::vector<std::string> after_plot;  // messages shown on the text screen after the plot
  bool fit_spread = false;  // keep each fit's standard errors too (a pass over its points)
};

// Runs one plot (MODE Plot) or the fit-information loop (MODE FitInformation) for the
// curves of `params` over the tables of `store`, on device IDEV. The work vectors FX, FY,
// PX, PY are the store's four work areas. Returns when done or after an error message.
void DOPLOT(Mode MODE, int32_t IDEV, data::TableStore& store, data::PlotParams& params,
            const ItemColours& ITEMCL, device::Library& lib, PlotState& state,
            int32_t NFIT = kFitPoints);
// Begins the plot on IDEV and draws the main axes, grid, numbers, labels and titles.
void COMPOS(device::Library& lib, const data::PlotParams& params, const ItemColours& ITEMCL,
            PlotState& state, int32_t IDEV, float VELOCITY);
// Draws the additional X and Y axes 2..5 that the curves use, then restores the main axes.
void draw_additional_axes(device::Library& lib, const data::PlotParams& params,
                          const ItemColours& ITEMCL);
// Page, grid, window and axis offsets of the main axes again (after other axes).
void restore_main_axes(device::Library& lib, const data::PlotParams& params);
// True while the device is on and (on a pen plotter) the user has not quit.
bool plot_goes_on(const device::Library& lib);

// ---- Scaling setters and the division rules (scaling.cpp, divisions.cpp)

// Window in data units (logarithms on a logarithmic axis). Equal limits on an axis are
// reported on the text screen and reset to 0 and 10; plotting then continues.
void SETWIN(device::Library& lib, float XMIN, float XMAX, float YMIN, float YMAX);
void GETWIN(const device::Library& lib, float& XMIN, float& XMAX, float& YMIN, float& YMAX);
// The check SETWIN makes on one axis ('X' or 'Y'), without touching the device: equal or
// unusable limits are reported on the text screen with the standard pause and become 0
// and 10. Returns false when they were reset. The driver runs it on every window of a
// plot before the device is begun, so a reset never wipes a half-drawn screen.
bool settle_limits(char axis, float& lo, float& hi);
// Page extent in page units.
void SETPAG(device::Library& lib, float PXL, float PXR, float PYB, float PYT);
// Grid box in page units (one unit per major division).
void SETGRD(device::Library& lib, float GXL, float GXR, float GYB, float GYT);
// Void region as window fractions and its border line type; armed for one axes drawing.
void SETVOD(device::Library& lib, float VFX1, float VFX2, float VFY1, float VFY2, int32_t LTVOID);
// Heights of axis labels and axis numbers (page units); small screen digits below 0.12.
void SETCHS(device::Library& lib, float CHLAB, float CHNUM);
// Label and number offsets from coded reals (code 3: remainder in percent of the page).
void SETAXO(device::Library& lib, float XCODE, float YCODE);
// Item colours 1..10; an argument of 0 leaves that colour unchanged.
void PCOLOR(device::Library& lib, int32_t C1, int32_t C2, int32_t C3, int32_t C4, int32_t C5,
            int32_t C6, int32_t C7, int32_t C8, int32_t C9, int32_t C10);
// Tick counts, fine-grid flags, tick colours and grid colours (-1 leaves a value).
void SETTIC(device::Library& lib, int32_t NXT, int32_t NYT, bool FX, bool FY, int32_t TCX,
            int32_t TCY, int32_t GCX, int32_t GCY);
// Pen map: copies the 15 pens into the record / returns them.
void STPMAP(device::Library& lib, int32_t NKIN, std::span<const int32_t> PENS);
void GTPMAP(const device::Library& lib, int32_t& NK, std::span<int32_t> PENS);

// Major positions and tick intervals of one linear axis.
struct AxisDivisions {
  int32_t N = 2;             // major grid positions, both ends included
  float spacing = 0;         // data units between major positions
  int32_t T = 0;             // tick intervals over the whole axis; 0: no ticks
  float tick_spacing = 0;    // data units between ticks
  int32_t major_step = 999;  // ticks i with i mod major_step = 0 lie on a major position
};
AxisDivisions divisions(float vmin, float vmax, float glo, float ghi, int32_t ntic);
AxisDivisions x_divisions(const device::Library& lib);
AxisDivisions y_divisions(const device::Library& lib);

// Decades of a logarithmic axis and the density of its in-decade numbers.
struct LogDecades {
  int32_t IDEC1 = 0, IDEC2 = 0;  // first and last decade line
  int32_t ND = 0;                // number of decades
  int32_t S = 1;                 // in-decade number step: 1, 2 or 5
};
LogDecades log_decades(float vmin, float vmax);
// The in-decade multipliers F(1..11): 1, 1.5, 2, 3, ... 9, 10.
inline constexpr std::array<float, 11> kDecadeSteps{1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f,
                                                    6.0f, 7.0f, 8.0f, 9.0f, 10.0f};
// Whether a grid position crosses the void between v1 and v2 (edges do not cross).
inline bool crosses_void(float v, float v1, float v2) { return (v - v1) * (v - v2) < 0.0f; }

// ---- Axes (axgrid.cpp, logaxis.cpp, axitem.cpp)

// Draws the axes of the current window: frame, grid or ticks, fine grid, numbers and the
// labels. Codes: label length, +100 for a logarithmic axis, negative for no grid lines.
// Labels starting "NONE", "DUPE", "DOYH" (X), "DOXH" (Y) leave an axis out.
void AXGRID(device::Library& lib, std::string_view XLABEL, int32_t XCODE,
            std::string_view YLABEL, int32_t YCODE);
// One logarithmic X / Y axis with its decade lines, numbers and label. VOID is the void
// rectangle in data units (X1, X2, Y1, Y2), used when VOIDON.
void LOGAXX(device::Library& lib, std::string_view LABEL, int32_t CODE, int32_t NOGRID,
            bool VOIDON, const std::array<float, 4>& VOID, int32_t LTVOID);
void LOGAXY(device::Library& lib, std::string_view LABEL, int32_t CODE, int32_t NOGRID,
            bool VOIDON, const std::array<float, 4>& VOID, int32_t LTVOID);
// The shortest decimal text of axis value X that still tells numbers DELTAX apart
// (".5", "1.5", "-.25", "3"); NFIELD its length. At most 20 characters.
void AXITEM(std::string& AOUT, float X, float DELTAX, int32_t& NFIELD);
// As AXITEM, with the fewest decimals that still read back within a hundredth of DELTAX
// (AXITEM starts from the decimals DELTAX and X ask for): the figures' axis numbers.
void fewest_decimals_item(std::string& AOUT, float X, float DELTAX, int32_t& NFIELD);

// ---- Labels, notes and legend codes (labnot.cpp, legend.cpp)

// Draws the note block, then the 40 free labels, placing marked ones with the cursor.
void LABNOT(device::Library& lib, data::PlotParams& params);

// The legend codes at the start of a label or note line: "$" marker [ "$" colour ]
// [ "$" line [ "$" colour ] ]. K is the 1-based position where the text proper starts.
struct Legend {
  int32_t MS = 0, MC = 0, LS = 0, LC = 0;
  int32_t K = 1;
  int32_t marker_code() const { return 100 * MC + MS; }
  int32_t line_code() const { return 100 * LC + LS; }
};
Legend parse_legend(std::string_view text);

// ---- Cursor placement (cursor.cpp, placement.cpp)

// Shows a cross-hair (size CROSS, box BOX, fractions of the window) at (X, Y) in data
// units and lets the user move it with the arrows, the keypad digits and the mouse until
// Return or a mouse button; XOUT, YOUT the final place, KEY the ending key.
void CURSOR(device::Library& lib, float X, float Y, float CROSS, float BOX, int32_t& KEY,
            float& XOUT, float& YOUT);
// The placement sequence for the note block / label i (1..40): prompts, cursor, preview,
// "OK (Y/N) ?". (X, Y) is where the cursor starts and, on return, where it was accepted.
void place_notes(device::Library& lib, data::PlotParams& params, float& X, float& Y);
void place_label(device::Library& lib, data::PlotParams& params, int32_t i, float& X, float& Y);

}  // namespace plot
