// Beginning, re-entering and ending a plot, and the routing of device codes (through the
// device table) to back ends.
#include <string>

#include "device/device.h"
#include "device/figure.h"
#include "device/hpgl.h"
#include "device/postscript.h"
#include "device/raster.h"
#include "device/recording.h"
#include "screen/screen.h"
#include "util/format.h"

namespace device {

std::unique_ptr<Backend> make_backend(Library& lib) {
  const DeviceInfo* d = find_device(lib.IDEV);
  if (!d) return nullptr;
  if (lib.io.record) return std::make_unique<RecordingBackend>(*lib.io.record);
  switch (d->engine) {
    case Engine::Raster: return std::make_unique<RasterBackend>();
    case Engine::Hpgl: return std::make_unique<HpglBackend>();
    case Engine::PostScript: return std::make_unique<PostScriptBackend>();
    case Engine::Pdf: return make_figure_backend(FigureFormat::Pdf);
    case Engine::Svg: return make_figure_backend(FigureFormat::Svg);
    case Engine::Png: return make_figure_backend(FigureFormat::Png);
  }
  return nullptr;
}

namespace {

void stop_on_bad_device(int32_t IDEV) {
  screen::console_line("");
  screen::console_line(" ***** ERROR - Value of IDEV must be 20-25,26xx,27 or 28xx");
  screen::console_line("");
  screen::console_line(" Current value=" + util::format("(I4)", {IDEV}));
  throw screen::ProgramStop(" STOP-IDEV error");
}

void set_full_colours(Library& lib) {
  lib.COLR.at0 = {10, 10, 2, 2, 14, 14, 14, 14, 14, 14};
  lib.TICCX = lib.TICCY = 2;
}

// EGA and VGA colour defaults depend on the adapter's display memory: with 64 KB the
// 640 x 350 mode has only the colour values 0, 1, 4 and 5.
void set_ega_vga_colours(Library& lib) {
  if (screen::tk().hardware.ega_memory_kb <= 64) {
    lib.COLR.at0 = {5, 5, 4, 4, 5, 5, 4, 4, 4, 4};
    lib.TICCX = lib.TICCY = 4;
  } else {
    set_full_colours(lib);
  }
}

void set_device_defaults(Library& lib) {
  const DeviceInfo& d = *find_device(lib.IDEV);
  lib.NX = d.NX;
  lib.NY = d.NY;
  if (d.palette == Palette::Ega || d.palette == Palette::Vga) set_ega_vga_colours(lib);
  if (d.palette == Palette::Paper) set_full_colours(lib);
  if (d.family() != Family::Plotter) return;
  lib.hp.laserjet = d.laserjet;  // the plotter file with the LaserJet's framing and markers
  lib.NKPMAP = kPenMapSize;
  for (int i = 1; i <= kPenMapSize; ++i) lib.IPMAP(i) = i;
}

}  // namespace

void PLTBEG(Library& lib, int32_t IDEV, int32_t LEVEL) {
  lib.backend.reset();
  // The output of a plot abandoned before its end: a file goes without taking its name,
  // the printer gets what was sent.
  lib.ps.out.reset();
  lib.hp.out.reset();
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

  if (!begins_plot(IDEV)) stop_on_bad_device(IDEV);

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

void thin_lines(Library& lib) {
  if (lib.backend) lib.backend->thin_lines(lib);
}

void main_grid(Library& lib) {
  if (lib.backend) lib.backend->main_grid(lib);
}

void clip_to_grid(Library& lib, bool on) {
  if (lib.backend) lib.backend->clip_to_grid(lib, on);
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
