// Beginning, re-entering and ending a plot, and the routing of device codes to back ends.
#include <string>

#include "device/device.h"
#include "device/hpgl.h"
#include "device/postscript.h"
#include "device/raster.h"
#include "device/recording.h"
#include "screen/screen.h"
#include "util/format.h"

namespace device {

Family family_of(int32_t IDEV) {
  switch (IDEV) {
    case dev::CGA: case dev::TECMAR: case dev::EGA: case dev::HERCULES: case dev::VGA:
      return Family::Screen;
    case dev::PLOTTER_COM1: case dev::PLOTTER_COM2: case dev::PLOTTER_FILE:
      return Family::Plotter;
    case dev::POSTSCRIPT:
      return Family::PostScript;
    default:
      break;
  }
  int32_t kind = IDEV / 100;
  if (kind == dev::PLOTTER_FILE || kind == dev::LASERJET) return Family::Plotter;
  if (kind == dev::POSTSCRIPT) return Family::PostScript;
  return Family::Invalid;
}

bool is_mono_screen(int32_t IDEV) {
  return IDEV == dev::CGA || IDEV == dev::TECMAR || IDEV == dev::HERCULES;
}

std::unique_ptr<Backend> make_backend(Library& lib) {
  Family family = family_of(lib.IDEV);
  if (family == Family::Invalid) return nullptr;
  if (lib.io.record) return std::make_unique<RecordingBackend>(*lib.io.record);
  switch (family) {
    case Family::Screen: return std::make_unique<RasterBackend>();
    case Family::Plotter: return std::make_unique<HpglBackend>();
    case Family::PostScript: return std::make_unique<PostScriptBackend>();
    default: return nullptr;
  }
}

namespace {

bool accepted_at_begin(int32_t IDEV) {
  if ((IDEV >= 20 && IDEV <= 25) || IDEV == dev::VGA) return true;
  int32_t kind = IDEV / 100;
  return kind == dev::PLOTTER_FILE || kind == dev::POSTSCRIPT || kind == dev::LASERJET;
}

void stop_on_bad_device(int32_t IDEV) {
  screen::console_line("");
  screen::console_line(" ***** ERROR - Value of IDEV must be 20-25,26xx,27 or 28xx");
  screen::console_line("");
  screen::console_line(" Current value=" + util::format("(I4)", {IDEV}));
  throw screen::ProgramStop(" STOP-IDEV error");
}

// EGA and VGA colour defaults depend on the adapter's display memory: with 64 KB the
// 640 x 350 mode has only the colour values 0, 1, 4 and 5.
void set_ega_vga_colours(Library& lib) {
  if (screen::tk().hardware.ega_memory_kb <= 64) {
    lib.COLR.at0 = {5, 5, 4, 4, 5, 5, 4, 4, 4, 4};
    lib.TICCX = lib.TICCY = 4;
  } else {
    lib.COLR.at0 = {10, 10, 2, 2, 14, 14, 14, 14, 14, 14};
    lib.TICCX = lib.TICCY = 2;
  }
}

void set_device_defaults(Library& lib) {
  switch (lib.IDEV) {
    case dev::CGA: lib.NX = 639; lib.NY = 199; return;
    case dev::TECMAR:
    case dev::HERCULES: lib.NX = 719; lib.NY = 347; return;
    case dev::EGA: lib.NX = 640; lib.NY = 350; set_ega_vga_colours(lib); return;
    case dev::VGA: lib.NX = 640; lib.NY = 480; set_ega_vga_colours(lib); return;
    default: break;
  }
  if (family_of(lib.IDEV) != Family::Plotter) return;
  lib.hp.laserjet = false;
  if (lib.IDEV / 100 == dev::LASERJET) {
    lib.hp.laserjet = true;
    lib.IDEV = 2600 + lib.IDEV % 100;
  }
  lib.NKPMAP = kPenMapSize;
  for (int i = 1; i <= kPenMapSize; ++i) lib.IPMAP(i) = i;
}

}  // namespace

void PLTBEG(Library& lib, int32_t IDEV, int32_t LEVEL) {
  lib.backend.reset();
  if (lib.ps.out) {  // a PostScript plot that was abandoned before its end
    lib.ps.out->close();
    lib.ps.out.reset();
  }
  if (lib.hp.out) {  // likewise a plotter file
    lib.hp.out->close();
    lib.hp.out.reset();
  }
  lib.LEVEL = LEVEL;
  lib.VOIDON = false;
  lib.INCX = lib.INCY = 1;
  lib.CHLAB = 0.155f;
  lib.CHNUM = -1.0f;
  lib.IDEV = IDEV;

  platform::MouseState mouse = screen::tk().frontend.mouse();
  lib.MOUSE = mouse.present;
  if (lib.MOUSE) {
    lib.mouse_first_use = true;
    lib.mouse_moved = false;
  }

  if (!accepted_at_begin(IDEV)) stop_on_bad_device(IDEV);

  lib.PXL = 0.0f; lib.PXR = 23.46f; lib.PYB = 0.0f; lib.PYT = 17.0f;
  lib.GXL = 6.73f; lib.GXR = 16.73f; lib.GYB = 4.0f; lib.GYT = 14.0f;
  lib.NX = 640;
  lib.NY = 350;
  lib.SYMFAC = 1.0f;
  lib.COLR.fill(1);

  lib.NXTIC = lib.NYTIC = 50;
  lib.FINEX = lib.FINEY = false;
  lib.NUMOX = 1.75f;
  lib.NUMOY = 1.25f;
  lib.TICCX = lib.TICCY = 1;
  lib.LABOX = 8.0f;
  lib.LABOY = 7.0f;

  set_device_defaults(lib);
  PCPLON(lib);
}

void PCPLON(Library& lib) {
  std::unique_ptr<Backend> backend = make_backend(lib);
  if (!backend) {
    lib.backend.reset();
    screen::BEEP();
    screen::console_line(" ***** ERROR - IDEV= " + std::to_string(lib.IDEV) + " in PCPLON.");
    screen::HITKEY();
    return;
  }
  lib.backend = std::move(backend);
  lib.backend->begin(lib);
}

void PLTRES(Library& lib) {
  if (lib.backend) lib.backend->resume(lib);
}

void text_mode(Library& lib) {
  if (lib.backend) lib.backend->to_text(lib);
}

// The back end stays in place while it ends the plot, so what the end draws (the screen
// print's FIX PRINTER text) goes through the primitives as usual.
void PLTEND(Library& lib) {
  if (!lib.backend) return;
  lib.backend->end(lib);
  lib.backend.reset();
}

}  // namespace device
