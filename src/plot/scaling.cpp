// The scaling setters: they fill the drawing library's record with the window, page,
// grid, void region, character heights, axis offsets, item colours, tick settings and
// pen map before every axes drawing. Errors are written on the text screen and the plot
// goes on (the device is put back into plot mode afterwards).
#include <cmath>
#include <cstdlib>
#include <string>

#include "device/device.h"
#include "plot/plot.h"
#include "screen/screen.h"
#include "util/format.h"

namespace plot {

namespace {

// Both only once the set-up has reduced the code to its two-digit form (28, 26): before
// that no output is open to scale.
bool is_postscript(const device::Library& lib) {
  const device::DeviceInfo* d = device::device_row(lib.IDEV);
  return d && d->family() == device::Family::PostScript;
}

bool is_hpgl(const device::Library& lib) {
  const device::DeviceInfo* d = device::device_row(lib.IDEV);
  return d && d->family() == device::Family::Plotter;
}

std::string real_text(float v) { return util::format("(1P,E12.4)", {v}); }

bool limits_usable(float lo, float hi) {
  return lo != hi && std::isfinite(lo) && std::isfinite(hi) && std::isfinite(hi - lo);
}

// The device is put back into plot mode after a reset on one axis.
void check_axis(device::Library& lib, char axis, float& lo, float& hi) {
  if (limits_usable(lo, hi)) return;
  device::text_mode(lib);
  settle_limits(axis, lo, hi);
  device::PLTRES(lib);
}

// PCOLOR and SETTIC need a caller written for this library level.
bool level_ok(device::Library& lib, std::string_view routine) {
  if (lib.LEVEL >= device::kLibraryLevel) return true;
  device::text_mode(lib);
  screen::console_line(" *** ERROR - DRAWKIT must be >= 501 in " + std::string(routine) + ".");
  screen::PAUSE();
  device::PLTRES(lib);
  return false;
}

// |value| with the sign of the value it replaces.
int32_t keep_sign(int32_t value, int32_t old) {
  int32_t magnitude = std::abs(value);
  return old < 0 ? -magnitude : magnitude;
}

// One coded axis offset: k = 0, 1, 3 set the label offset, k = 2, 4 the number offset,
// all in percent of the page; `grid` and `page` are the extents across the axis.
void apply_offset_code(float v, float grid, float page, float& label, float& number) {
  if (std::fabs(v) >= 999.0f) return;
  int32_t k = std::abs(static_cast<int32_t>(v / 100.0f));
  float r = std::fmod(v, 100.0f);
  switch (k) {
    case 0: label = (grid * v / 5.0f) / page; break;
    case 1: label = r * grid / page; break;
    case 3: label = r; break;
    case 2:
    case 4: number = r * grid / page; break;
    default: break;
  }
}

}  // namespace

bool settle_limits(char axis, float& lo, float& hi) {
  if (limits_usable(lo, hi)) return true;
  std::string name(1, axis);
  if (lo == hi)
    screen::console_line(" ***** ERROR - " + name + "min cannot equal " + name +
                         "max - values are:");
  else
    screen::console_line(" ***** ERROR - " + name + "min or " + name +
                         "max is not a usable number - values are:");
  screen::console_line(" " + name + "min=" + real_text(lo) + "  " + name + "max=" + real_text(hi));
  screen::console_line(
      " Will reset to 0., 10. and continue.  Plot will probably not be as desired.");
  lo = 0.0f;
  hi = 10.0f;
  screen::PAUSE();
  return false;
}

void SETWIN(device::Library& lib, float XMIN, float XMAX, float YMIN, float YMAX) {
  lib.XMIN = XMIN;
  lib.XMAX = XMAX;
  lib.YMIN = YMIN;
  lib.YMAX = YMAX;
  check_axis(lib, 'X', lib.XMIN, lib.XMAX);
  check_axis(lib, 'Y', lib.YMIN, lib.YMAX);
  if (is_postscript(lib)) device::PSSCAL(lib, 1);
}

void GETWIN(const device::Library& lib, float& XMIN, float& XMAX, float& YMIN, float& YMAX) {
  XMIN = lib.XMIN;
  XMAX = lib.XMAX;
  YMIN = lib.YMIN;
  YMAX = lib.YMAX;
}

void SETPAG(device::Library& lib, float PXL, float PXR, float PYB, float PYT) {
  lib.PXL = PXL;
  lib.PXR = PXR;
  lib.PYB = PYB;
  lib.PYT = PYT;
  if (is_hpgl(lib)) device::plotter_page_changed(lib);
  if (is_postscript(lib)) device::PSSCAL(lib, 0);
}

void SETGRD(device::Library& lib, float GXL, float GXR, float GYB, float GYT) {
  lib.GXL = GXL;
  lib.GXR = GXR;
  lib.GYB = GYB;
  lib.GYT = GYT;
  if (is_postscript(lib)) device::PSSCAL(lib, 0);
}

void SETVOD(device::Library& lib, float VFX1, float VFX2, float VFY1, float VFY2, int32_t LTVOID) {
  lib.VFX1 = VFX1;
  lib.VFX2 = VFX2;
  lib.VFY1 = VFY1;
  lib.VFY2 = VFY2;
  lib.LTVOID = LTVOID;
  lib.VOIDON = true;
}

void SETCHS(device::Library& lib, float CHLAB, float CHNUM) {
  lib.CHLAB = CHLAB;
  lib.CHNUM = CHNUM;
  if (device::has_small_digits(lib.IDEV) && CHNUM < 0.12f) lib.CHNUM = -1.0f;
}

void SETAXO(device::Library& lib, float XCODE, float YCODE) {
  apply_offset_code(XCODE, lib.GYT - lib.GYB, lib.PYT - lib.PYB, lib.LABOX, lib.NUMOX);
  apply_offset_code(YCODE, lib.GXR - lib.GXL, lib.PXR - lib.PXL, lib.LABOY, lib.NUMOY);
}

void PCOLOR(device::Library& lib, int32_t C1, int32_t C2, int32_t C3, int32_t C4, int32_t C5,
            int32_t C6, int32_t C7, int32_t C8, int32_t C9, int32_t C10) {
  if (!level_ok(lib, "PCOLOR")) return;
  const int32_t colours[device::kItemColours] = {C1, C2, C3, C4, C5, C6, C7, C8, C9, C10};
  for (int i = 1; i <= device::kItemColours; ++i)
    if (colours[i - 1] != 0) lib.COLR(i) = colours[i - 1];
}

void SETTIC(device::Library& lib, int32_t NXT, int32_t NYT, bool FX, bool FY, int32_t TCX,
            int32_t TCY, int32_t GCX, int32_t GCY) {
  if (!level_ok(lib, "SETTIC")) return;
  if (NXT != -1) lib.NXTIC = NXT;
  if (NYT != -1) lib.NYTIC = NYT;
  lib.FINEX = FX;
  lib.FINEY = FY;
  if (TCX != -1) lib.TICCX = keep_sign(TCX, lib.TICCX);
  if (TCY != -1) lib.TICCY = keep_sign(TCY, lib.TICCY);
  if (GCX != -1) lib.COLR(3) = keep_sign(GCX, lib.COLR(3));
  if (GCY != -1) lib.COLR(4) = keep_sign(GCY, lib.COLR(4));
}

void STPMAP(device::Library& lib, int32_t NKIN, std::span<const int32_t> PENS) {
  if (NKIN != device::kPenMapSize || PENS.size() < device::kPenMapSize)
    throw screen::ProgramStop(" NKIN TO STPMAP WRONG.");
  if (lib.NKPMAP != device::kPenMapSize) throw screen::ProgramStop(" NKPMAP BAD IN STPMAP.");
  for (int i = 1; i <= device::kPenMapSize; ++i) lib.IPMAP(i) = PENS[i - 1];
}

void GTPMAP(const device::Library& lib, int32_t& NK, std::span<int32_t> PENS) {
  NK = device::kPenMapSize;
  for (size_t i = 1; i <= PENS.size() && i <= device::kPenMapSize; ++i) PENS[i - 1] = lib.IPMAP(i);
}

}  // namespace plot
