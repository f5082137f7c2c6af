// The device table: everything the program knows about a device code, in one row per
// device. The menu, the device prompt, display settling, the plot parameter defaults, the
// drawing library and the plot driver all ask this table instead of testing codes.
//
// Header only and free of the back ends, so the data and core subsystems can read it
// without linking the drawing library; device/dispatch.cpp turns a row's `engine` into
// its back end.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace device {

// The routing families of the device codes while a plot is drawn.
enum class Family { Screen, Plotter, PostScript, Figure, Invalid };
// Where the drawing ends: on the screen, on a pen plotter (serial port), in a file.
enum class Kind { Screen, Plotter, File };
// The back end that draws for the device.
enum class Engine { Raster, Hpgl, PostScript, Pdf, Svg, Png };
// The default item colours: one colour (1) everywhere; the EGA or VGA colours, cut to the
// four colour values of a 64 KB adapter; the full colour set whatever the adapter (paper).
enum class Palette { Mono, Ega, Vga, Paper };
// The display adapter a screen device drives (its graphics mode, raster and prints).
enum class Adapter { None, Cga, Hercules, Ega, Vga };

// Device codes (IDEV). The four-digit forms carry an output unit in their last two
// digits: 26xx, 28xx, 29xx.
namespace dev {
inline constexpr int32_t CGA = 20, TECMAR = 21, EGA = 22, PLOTTER_COM1 = 23,
                         PLOTTER_COM2 = 24, HERCULES = 25, PLOTTER_FILE = 26, VGA = 27,
                         POSTSCRIPT = 28, LASERJET = 29, PDF = 30, SVG = 31, PNG = 32;
}

struct DeviceInfo {
  int32_t code = 0;             // the two-digit device code of the device prompt
  std::string_view menu_line;   // its line in the device prompt's list
  std::string_view status;      // the main menu's "(... is current)" text
  Kind kind = Kind::File;
  Engine engine = Engine::Raster;
  int32_t NX = 640, NY = 350;   // largest raster column and row (page devices: 640 x 350)
  Palette palette = Palette::Mono;
  bool mono = false;            // colours above 1 show as 1 on this screen
  bool small_digits = false;    // axis numbers below 0.12 in the raster's digit font
  int32_t unit = 0;             // the output unit the menu appends (26 -> 2604); 0: none
  bool laserjet = false;        // HP-GL for the LaserJet III's framing and markers
  int32_t com_port = 0;         // the serial port of a pen plotter (COM1, COM2)
  Adapter adapter = Adapter::None;
  // The output-name endings (lower case, without the dot) that `miradox plot` draws on
  // this device; empty for devices it does not draw on.
  std::array<std::string_view, 2> extensions{};

  // The routing family follows from the back end that draws.
  constexpr Family family() const {
    switch (engine) {
      case Engine::Raster: return Family::Screen;
      case Engine::Hpgl: return Family::Plotter;
      case Engine::PostScript: return Family::PostScript;
      case Engine::Pdf: case Engine::Svg: case Engine::Png: return Family::Figure;
    }
    return Family::Invalid;
  }
};

inline constexpr DeviceInfo kDevices[] = {
    {.code = 20, .menu_line = " 20 - Color Monitor", .status = "   (COLOR screen is current)",
     .kind = Kind::Screen, .engine = Engine::Raster, .NX = 639, .NY = 199,
     .palette = Palette::Mono, .mono = true, .small_digits = true, .adapter = Adapter::Cga},
    {.code = 21, .menu_line = " 21 - Monochrome Monitor",
     .status = "Tecmar mono monitor is current)", .kind = Kind::Screen, .engine = Engine::Raster,
     .NX = 719, .NY = 347, .palette = Palette::Mono, .mono = true, .small_digits = true,
     .adapter = Adapter::Hercules},
    {.code = 22, .menu_line = " 22 - EGA Monitor", .status = "  (EGA/ECD screen is current)",
     .kind = Kind::Screen, .engine = Engine::Raster, .NX = 640, .NY = 350,
     .palette = Palette::Ega, .small_digits = true, .adapter = Adapter::Ega},
    {.code = 23, .menu_line = " 23 - H-P 7475A Pen Plotter - on COM1",
     .status = "(Pen Plotter on COM1 is current)", .kind = Kind::Plotter, .engine = Engine::Hpgl,
     .com_port = 1},
    {.code = 24, .menu_line = " 24 - H-P 7475A Pen Plotter - on COM2",
     .status = "(Pen Plotter on COM2 is current)", .kind = Kind::Plotter, .engine = Engine::Hpgl,
     .com_port = 2},
    {.code = 25, .menu_line = " 25 - Leading Edge Monochrome",
     .status = "(Hercules mono monitor is current)", .kind = Kind::Screen,
     .engine = Engine::Raster, .NX = 719, .NY = 347, .palette = Palette::Mono, .mono = true,
     .small_digits = true, .adapter = Adapter::Hercules},
    {.code = 26, .menu_line = " 26 - Pen plotter to file",
     .status = "  (Plotter to file is current)", .kind = Kind::File, .engine = Engine::Hpgl,
     .unit = 4, .extensions = {"hpgl", "hgl"}},
    {.code = 27, .menu_line = " 27 - VGA Monitor", .status = "      (VGA is current)",
     .kind = Kind::Screen, .engine = Engine::Raster, .NX = 640, .NY = 480,
     .palette = Palette::Vga, .adapter = Adapter::Vga},
    {.code = 28, .menu_line = " 28 - PostScript Printer",
     .status = " (PostScript printer is current)", .kind = Kind::File,
     .engine = Engine::PostScript, .unit = 8, .extensions = {"ps", "eps"}},
    {.code = 29, .menu_line = " 29 - HP LaserJet III as pen plotter",
     .status = "(H-P LaserJet III/plotter current)", .kind = Kind::File, .engine = Engine::Hpgl,
     .unit = 4, .laserjet = true, .extensions = {"pcl"}},
    {.code = 30, .menu_line = " 30 - PDF file", .status = "      (PDF file is current)",
     .kind = Kind::File, .engine = Engine::Pdf, .palette = Palette::Paper,
     .extensions = {"pdf"}},
    {.code = 31, .menu_line = " 31 - SVG file", .status = "      (SVG file is current)",
     .kind = Kind::File, .engine = Engine::Svg, .palette = Palette::Paper,
     .extensions = {"svg"}},
    {.code = 32, .menu_line = " 32 - PNG file", .status = "      (PNG file is current)",
     .kind = Kind::File, .engine = Engine::Png, .palette = Palette::Paper,
     .extensions = {"png"}},
};

inline constexpr int32_t kFirstDevice = kDevices[0].code;
inline constexpr int32_t kLastDevice = kDevices[std::size(kDevices) - 1].code;

inline constexpr std::span<const DeviceInfo> all_devices() { return kDevices; }

// The row of a two-digit code.
inline constexpr const DeviceInfo* device_row(int32_t code) {
  for (const DeviceInfo& d : kDevices)
    if (d.code == code) return &d;
  return nullptr;
}

// The row of a device code as the program carries it: the four-digit form code * 100 +
// unit of a device with an output unit, or the two-digit code.
inline constexpr const DeviceInfo* find_device(int32_t IDEV) {
  if (IDEV >= 1000 && IDEV <= 9999) {
    const DeviceInfo* d = device_row(IDEV / 100);
    return d && d->unit != 0 ? d : nullptr;
  }
  return device_row(IDEV);
}

// The code a plot can begin with: a device without an output unit by its code, one with
// an output unit only in the four-digit form.
inline constexpr bool begins_plot(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d && (d->unit == 0) == (IDEV < 1000);
}

// The code the program carries once the device prompt has chosen `code`.
inline constexpr int32_t carried_code(int32_t code) {
  const DeviceInfo* d = device_row(code);
  return d && d->unit != 0 ? code * 100 + d->unit : code;
}

inline constexpr Family family_of(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d ? d->family() : Family::Invalid;
}

inline constexpr bool is_screen(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d && d->kind == Kind::Screen;
}

// 20, 21, 25: colours above 1 show as 1.
inline constexpr bool is_mono_screen(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d && d->mono;
}

// 20, 21, 22, 25: axis numbers below 0.12 in the raster's small digit font.
inline constexpr bool has_small_digits(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d && d->small_digits;
}

// A code in the form the program carries it, split into the device's two-digit code and
// its output unit (2604: 26 and unit 4; a code without a unit: unit 0).
struct CodeAndUnit {
  int32_t code = 0, unit = 0;
};
inline constexpr CodeAndUnit split_unit(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  if (d && d->unit != 0 && IDEV >= 1000) return {d->code, IDEV % 100};
  return {IDEV, 0};
}

// Whether IDEV is the four-digit form (code * 100 + unit) of a device with an output unit,
// as its set-up expects it before reducing it to the two-digit code.
inline constexpr bool carries_unit(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d && d->unit != 0 && IDEV >= 1000;
}

// The code as the program carries it (with the device's default output unit) of the
// device that draws an output name ending in `extension` (lower case, no dot); 0 for none.
inline constexpr int32_t device_for_extension(std::string_view extension) {
  for (const DeviceInfo& d : kDevices)
    for (std::string_view e : d.extensions)
      if (!e.empty() && e == extension) return carried_code(d.code);
  return 0;
}

inline constexpr Adapter adapter_of(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d ? d->adapter : Adapter::None;
}

// A pen-plotter device whose commands go to a file (26, the LaserJet III 29), in every
// form of its code.
inline constexpr bool plots_to_file(int32_t IDEV) {
  const DeviceInfo* d = find_device(IDEV);
  return d && d->family() == Family::Plotter && d->kind == Kind::File;
}

// Pen plotters and the LaserJet III, in every form of their codes.
inline constexpr bool is_plotter(int32_t IDEV) { return family_of(IDEV) == Family::Plotter; }

}  // namespace device
