// LOGAXX and LOGAXY: a logarithmic axis cut into decades. Decade lines are drawn in the
// axis colour, in-decade lines (1.5, 2, 3 ... 9) in the grid style; the numbers are the
// in-decade multipliers at a density that thins out as the decades grow, and "10" with
// a raised exponent at each decade line.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "device/device.h"
#include "plot/axes_detail.h"
#include "plot/plot.h"

namespace plot {

namespace {

using detail::grid_type;
using detail::plotter_quit;
using detail::segment;
using detail::sign_of;
using detail::solid;

// Drawn in place of the axis label when the window's maximum is not above its minimum.
constexpr std::string_view kReversed = "!!MIN & MAX AXIS VALUES REVERSED!!";
constexpr int32_t kNumberDigits = 2;  // significant digits of the multipliers (1.5)
// Exponent text is drawn at this fraction of the number height CHNUM.
constexpr float kExponentHeight = 0.7f;

// Visits every line position of the decades inside [vmin, vmax] in order; `visit` returns
// false to stop (a pen plotter user quit), and so does this.
template <typename Visit>
bool walk_decades(const LogDecades& dec, float vmin, float vmax, Visit visit) {
  // Each decade d covers lines d + log10(F(k)) for k = 1..11; for example, d = 2 and k = 3 gives
  // 2.301. Positions rise with k, so the first one past vmax ends that decade's lines. Positions
  // below vmin are skipped.
  for (int32_t d = dec.IDEC1; d < dec.IDEC2; ++d) {
    for (int32_t k = 1; k <= 11; ++k) {
      float v = static_cast<float>(d) + std::log10(kDecadeSteps[k - 1]);
      if (v > vmax) break;
      if (v < vmin) continue;
      if (!visit(d, k, v)) return false;
    }
  }
  return true;
}

// Both ends of a decade are whole powers of ten: F(1) = 1 is at d, and F(11) = 10 is at d + 1.
bool is_decade_line(int32_t k) { return k == 1 || k == 11; }

// Where a figure's numbers crowd, the in-decade ones go first, 2 and 5 last of them.
int32_t number_rank(int32_t k) {
  if (is_decade_line(k)) return 0;
  float f = kDecadeSteps[static_cast<size_t>(k - 1)];
  return f == 2.0f || f == 5.0f ? 1 : 2;
}

// The in-decade lines of a grid are its fine grid.
device::Role line_role(int32_t CODE, int32_t NOGRID, bool decade) {
  // With ticks only (negative CODE or NOGRID 1), every line is drawn in the axis role and never as
  // grid.
  if (CODE < 0 || NOGRID == 1) return device::Role::Axis;
  return decade ? device::Role::Grid : device::Role::FineGrid;
}

}  // namespace

void LOGAXX(device::Library& lib, std::string_view LABEL, int32_t CODE, int32_t NOGRID,
            bool VOIDON, const std::array<float, 4>& VOID, int32_t LTVOID) {
  LogDecades dec = log_decades(lib.XMIN, lib.XMAX);
  float UY = detail::percent_y(lib);
  bool cga = device::adapter_of(lib.IDEV) == device::Adapter::Cga;
  // Numbers sit below the axis by a share of the LABOX offset, in percent units; the CGA share is
  // larger.
  float number_y = lib.YMIN - (cga ? 0.6f : 0.4f) * lib.LABOX * UY;
  float raise = 0.5f * (cga ? 0.04f : 1.0f / 43.0f) * 100.0f * UY;
  // The tick's length is 100/75 percent units, and its sign follows LABOX, so ticks point the way
  // the label offset sets.
  float tick = sign_of(100.0f * UY / 75.0f, lib.LABOX);
  float exponent_dx = 0.01f * (lib.XMAX - lib.XMIN);
  // The colour goes in the hundreds and the digit count in the units; colour 3 gives 302.
  int32_t ifmt = 100 * lib.COLR(7) + kNumberDigits;
  float exponent_height = kExponentHeight * lib.CHNUM;
  device::AxisText place(lib, true, lib.YMIN, lib.YMIN, lib.LABOX < 0.0f ? 1 : -1);

  // The walk labels a decade line only at k == 11 of the decade below it. The first decade line
  // gets its "10" and exponent IDEC1 here, and only when it lies inside the window.
  if (lib.XMIN <= static_cast<float>(dec.IDEC1)) {
    device::DrawingRole role(lib, device::Role::Number);
    device::PNUM(lib, lib.XMIN, number_y, 0, lib.CHNUM, 0.0f, 22, 10.0f, ifmt);
    device::DrawingRole exponent(lib, device::Role::Exponent);
    device::PNUM(lib, lib.XMIN + exponent_dx, number_y + raise, 0, exponent_height, 0.0f, 11,
                 static_cast<float>(dec.IDEC1), ifmt);
  }
  // The visitor returns false on a plotter quit, which stops the walk and skips the label.
  bool going = walk_decades(dec, lib.XMIN, lib.XMAX, [&](int32_t d, int32_t k, float x) {
    bool decade = is_decade_line(k);
    int32_t major = solid(lib.COLR(5));
    std::optional<device::DrawingRole> role;
    // The role is optional so it can be reset before the next one is emplaced. Each role's scope
    // then ends before the next begins.
    role.emplace(lib, line_role(CODE, NOGRID, decade));
    if (CODE < 0) {
      segment(lib, x, lib.YMIN, x, lib.YMIN + tick, major);
    } else if (NOGRID == 1) {
      segment(lib, x, lib.YMIN, x, lib.YMIN + tick, major);
      if (!decade) segment(lib, x, lib.YMAX, x, lib.YMAX - tick, major);
    } else {
      int32_t ltyp = decade ? major : grid_type(lib.COLR(3));
      // A grid line crossing the void is split into a part below VOID[2] and a part above VOID[3].
      if (VOIDON && crosses_void(x, VOID[0], VOID[1])) {
        segment(lib, x, lib.YMIN, x, VOID[2], ltyp);
        segment(lib, x, VOID[3], x, lib.YMAX, ltyp);
      } else {
        segment(lib, x, lib.YMIN, x, lib.YMAX, ltyp);
      }
    }
    // This checks for a quit between drawing the line and writing its number.
    if (plotter_quit(lib)) return false;
    role.reset();
    role.emplace(lib, device::Role::Number);
    lib.place.rank = number_rank(k);
    // Numbers go where k - 1 is a multiple of S. S = 2 gives k = 3, 5, 7, 9, 11, which print 2, 4,
    // 6, 8 and 10. S = 5 gives 5 and 10.
    if (k >= 2 && (k - 1) % dec.S == 0)
      device::PNUM(lib, x, number_y, 0, lib.CHNUM, 0.0f, 22, kDecadeSteps[k - 1], ifmt);
    role.reset();
    role.emplace(lib, device::Role::Exponent);
    // The "10" printed at k == 11 gets exponent d + 1, so the decade line reads as 10 to the power
    // d + 1.
    if (k == 11)
      device::PNUM(lib, x + exponent_dx, number_y + raise, 0, exponent_height, 0.0f, 11,
                   static_cast<float>(d + 1), ifmt);
    return !plotter_quit(lib);
  });
  if (!going) return;
  (void)LTVOID;  // the void's border is drawn with the linear axes only
  // Only the last two digits of |CODE| give the label length; a CODE of -112 gives 12, dropping
  // the +100 log flag and the sign.
  int32_t len = std::abs(CODE) % 100;
  device::DrawingRole role(lib, device::Role::AxisTitle);
  float label_y = lib.YMIN - lib.LABOX * UY, mid = 0.5f * (lib.XMIN + lib.XMAX);
  // A window with equal or reversed limits gets the warning text and its own length instead of the
  // label.
  if (lib.XMAX > lib.XMIN)
    device::PTEXT(lib, mid, label_y, 0, lib.CHLAB, 0.0f, 22, LABEL, 100 * lib.COLR(9) + len);
  else
    device::PTEXT(lib, mid, label_y, 0, lib.CHLAB, 0.0f, 22, kReversed,
                  100 * lib.COLR(9) + static_cast<int32_t>(kReversed.size()));
}

void LOGAXY(device::Library& lib, std::string_view LABEL, int32_t CODE, int32_t NOGRID,
            bool VOIDON, const std::array<float, 4>& VOID, int32_t LTVOID) {
  LogDecades dec = log_decades(lib.YMIN, lib.YMAX);
  float UX = detail::percent_x(lib), UY = detail::percent_y(lib);
  bool cga = device::adapter_of(lib.IDEV) == device::Adapter::Cga;
  // Numbers right-aligned left of the axis; the exponent just right of their "10".
  float number_distance = (cga ? 0.6f : 0.4f) * lib.LABOY * UX;
  // Numbers end this far left of the axis.
  float number_x = lib.XMIN - number_distance;
  // The exponent starts at 0.85 of the distance, which puts it just to the right of number_x,
  // after the "10".
  float exponent_x = lib.XMIN - 0.85f * number_distance;
  float raise = 0.5f * (cga ? 0.04f : 1.0f / 43.0f) * 100.0f * UY;
  // The tick is 1.5 percent units long, with its sign taken from LABOY.
  float tick = sign_of(1.5f * UX, lib.LABOY);
  int32_t ifmt = 100 * lib.COLR(8) + kNumberDigits;
  float exponent_height = kExponentHeight * lib.CHNUM;
  device::AxisText place(lib, false, lib.XMIN, lib.XMIN, lib.LABOY < 0.0f ? 1 : -1);

  if (lib.YMIN <= static_cast<float>(dec.IDEC1)) {
    device::DrawingRole role(lib, device::Role::Number);
    device::PNUM(lib, number_x, lib.YMIN, 0, lib.CHNUM, 0.0f, 32, 10.0f, ifmt);
    device::DrawingRole exponent(lib, device::Role::Exponent);
    device::PNUM(lib, exponent_x, lib.YMIN + raise, 0, exponent_height, 0.0f, 11,
                 static_cast<float>(dec.IDEC1), ifmt);
  }
  bool going = walk_decades(dec, lib.YMIN, lib.YMAX, [&](int32_t d, int32_t k, float y) {
    bool decade = is_decade_line(k);
    int32_t major = solid(lib.COLR(6));
    std::optional<device::DrawingRole> role;
    role.emplace(lib, line_role(CODE, NOGRID, decade));
    if (CODE < 0) {
      segment(lib, lib.XMIN, y, lib.XMIN + tick, y, major);
    } else if (NOGRID == 1) {
      segment(lib, lib.XMIN, y, lib.XMIN + tick, y, major);
      // The matching in-decade tick on the right edge points back inward.
      if (!decade) segment(lib, lib.XMAX, y, lib.XMAX - tick, y, major);
    } else {
      int32_t ltyp = decade ? major : grid_type(lib.COLR(4));
      // A grid line crossing the void is split into a part left of VOID[0] and a part right of
      // VOID[1].
      if (VOIDON && crosses_void(y, VOID[2], VOID[3])) {
        segment(lib, lib.XMIN, y, VOID[0], y, ltyp);
        segment(lib, VOID[1], y, lib.XMAX, y, ltyp);
      } else {
        segment(lib, lib.XMIN, y, lib.XMAX, y, ltyp);
      }
    }
    if (plotter_quit(lib)) return false;
    role.reset();
    role.emplace(lib, device::Role::Number);
    lib.place.rank = number_rank(k);
    if (k >= 2 && (k - 1) % dec.S == 0)
      device::PNUM(lib, number_x, y, 0, lib.CHNUM, 0.0f, 32, kDecadeSteps[k - 1], ifmt);
    role.reset();
    role.emplace(lib, device::Role::Exponent);
    // The exponent d + 1 is raised against this decade line's "10".
    if (k == 11)
      device::PNUM(lib, exponent_x, y + raise, 0, exponent_height, 0.0f, 11,
                   static_cast<float>(d + 1), ifmt);
    return !plotter_quit(lib);
  });
  if (!going) return;
  (void)LTVOID;
  int32_t len = std::abs(CODE) % 100;
  device::DrawingRole role(lib, device::Role::AxisTitle);
  float label_x = lib.XMIN - lib.LABOY * UX, mid = 0.5f * (lib.YMIN + lib.YMAX);
  if (lib.YMAX > lib.YMIN)
    device::PTEXT(lib, label_x, mid, 0, lib.CHLAB, 90.0f, 22, LABEL, 100 * lib.COLR(10) + len);
  else
    device::PTEXT(lib, label_x, mid, 0, lib.CHLAB, 90.0f, 22, kReversed,
                  100 * lib.COLR(10) + static_cast<int32_t>(kReversed.size()));
}

}  // namespace plot
