// A library state record with a toolkit over a scripted display, for one test; helpers
// to look at the raster, compare files with golden copies and have Ghostscript read them.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/device.h"
#include "screen/screen.h"
#include "support/test_support.h"

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

struct DeviceFixture {
  explicit DeviceFixture(std::string_view keys = "",
                         platform::Hardware hw = platform::hardware_for("vga"))
      : display(keys), toolkit(display.video, display.frontend, hw), scope(toolkit) {
    screen::IOINIT(350);
  }
  platform::Raster& raster() { return display.video.raster(); }
  // Every pixel that is not 0.
  PixelSet lit() {
    PixelSet s;
    const platform::Raster& r = raster();
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        if (r.get(x, y)) s.insert({x, y});
    return s;
  }
  // The text screen as rows joined by newlines, trailing blanks cut.
  std::string screen_text() const {
    std::string all;
    for (int r = 0; r < platform::kRows; ++r) {
      std::string row = display.row(r);
      row.erase(row.find_last_not_of(' ') + 1);
      all += row + "\n";
    }
    return all;
  }
  // A window of 0..NX by 0..NY data units over the whole raster: data = pixel column,
  // and data Y = NY - pixel row, so tests can aim at pixels.
  void pixel_window() {
    lib.PXL = lib.GXL = 0.0f;
    lib.PXR = lib.GXR = 1.0f;
    lib.PYB = lib.GYB = 0.0f;
    lib.PYT = lib.GYT = 1.0f;
    lib.XMIN = 0.0f;
    lib.XMAX = static_cast<float>(lib.NX);
    lib.YMIN = 0.0f;
    lib.YMAX = static_cast<float>(lib.NY);
  }
  testing_support::ScriptedDisplay display;
  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
  device::Library lib;
};

// A VGA plot whose data units are pixel centres: X = column + 0.5, Y counted so that
// YPIX gives the row.
struct ScreenPlot : DeviceFixture {
  explicit ScreenPlot(int32_t idev = device::dev::VGA,
                      platform::Hardware hw = platform::hardware_for("vga"))
      : DeviceFixture("", hw) {
    device::PLTBEG(lib, idev, device::kLibraryLevel);
    pixel_window();
  }
  float X(int column) const { return column + 0.5f; }
  float Y(int row) const { return static_cast<float>(lib.NY) - row - 0.5f; }
  void line(std::vector<Pixel> pts, int32_t ltyp, int32_t n_sign = 1) {
    std::vector<float> xs, ys;
    for (auto [x, y] : pts) {
      xs.push_back(X(x));
      ys.push_back(Y(y));
    }
    device::PLINE(lib, xs, ys, n_sign * static_cast<int32_t>(pts.size()), ltyp, 0);
  }
};

// Pixels from a picture: rows of '.' and '#', '#' lit, the top-left character at (x0, y0).
inline PixelSet picture(int x0, int y0, const std::vector<std::string>& rows) {
  PixelSet s;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') s.insert({x0 + static_cast<int>(c), y0 + static_cast<int>(r)});
  return s;
}

// Compares `actual` with tests/golden/device/NAME; MIRADOX_UPDATE_GOLDEN=1 rewrites it.
void expect_golden(const std::string& name, const std::string& actual);

// Runs Ghostscript on a file; returns "" when it exits 0 without an error message,
// otherwise its output.
std::string ghostscript_problems(const std::string& path);
// The text Ghostscript draws from a PostScript file (its text-extraction device).
std::string ghostscript_text(const std::string& path);
