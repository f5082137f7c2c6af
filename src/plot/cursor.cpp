// CURSOR: a cross-hair moved over a finished screen plot with the arrow keys, the keypad
// digits or the mouse. Everything is drawn in complement (XOR) mode, so drawing the same
// marks again erases them and leaves the plot as it was.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <thread>

#include "device/device.h"
#include "plot/plot.h"
#include "screen/screen.h"

namespace plot {

namespace {

constexpr int32_t kReturn = 13;
constexpr float kBigStep = 20.0f;      // pixels per keypad-digit step
constexpr int32_t kPixelBigStep = 20;  // the same on the monochrome pixel cursor

// How far one pixel reaches in data units, across the whole page.
struct Steps {
  float x, y;
};
Steps pixel_steps(const device::Library& lib) {
  float sx = (lib.XMAX - lib.XMIN) * (lib.PXR - lib.PXL) / (lib.GXR - lib.GXL) /
             static_cast<float>(lib.NX);
  float sy = (lib.YMAX - lib.YMIN) * (lib.PYT - lib.PYB) / (lib.GYT - lib.GYB) /
             static_cast<float>(lib.NY);
  return {sx, sy};
}

void xor_segment(device::Library& lib, float x1, float y1, float x2, float y2) {
  const std::array<float, 2> xs{x1, x2}, ys{y1, y2};
  device::PLINE(lib, xs, ys, -2, 1, 0);
}

// The cross-hair and, when BOX > 0, the box around it; a second call erases them.
void toggle_marks(device::Library& lib, float x, float y, float cross, float box) {
  float hx = 0.5f * cross * (lib.XMAX - lib.XMIN), hy = 0.5f * cross * (lib.YMAX - lib.YMIN);
  xor_segment(lib, x - hx, y, x + hx, y);
  xor_segment(lib, x, y - hy, x, y + hy);
  if (box <= 0.0f) return;
  float bx = box * (lib.XMAX - lib.XMIN), by = box * (lib.YMAX - lib.YMIN);
  const std::array<float, 5> xs{x - bx, x + bx, x + bx, x - bx, x - bx};
  const std::array<float, 5> ys{y - by, y - by, y + by, y + by, y - by};
  device::PLINE(lib, xs, ys, -5, 1, 0);
}

// Pixel to data units, the inverse of XPIX / YPIX.
float x_from_pixel(const device::Library& lib, float px) {
  float a = (lib.GXL - lib.PXL) / (lib.PXR - lib.PXL) * static_cast<float>(lib.NX);
  float b = (lib.GXR - lib.PXL) / (lib.PXR - lib.PXL) * static_cast<float>(lib.NX);
  return lib.XMIN + (px - a) / (b - a) * (lib.XMAX - lib.XMIN);
}
float y_from_pixel(const device::Library& lib, float py) {
  float c = (lib.GYB - lib.PYB) / (lib.PYT - lib.PYB) * static_cast<float>(lib.NY);
  float d = (lib.GYT - lib.PYB) / (lib.PYT - lib.PYB) * static_cast<float>(lib.NY);
  return lib.YMIN + (static_cast<float>(lib.NY) - py - c) / (d - c) * (lib.YMAX - lib.YMIN);
}

// The next event: a key, or (with a mouse) a button press as Return or a new position.
struct Event {
  std::optional<platform::Key> key;
  bool moved = false;
  float px = 0, py = 0;  // raster pixel of the mouse
};

Event next_event(const device::Library& lib, platform::MouseState& last) {
  platform::Frontend& f = screen::tk().frontend;
  if (!lib.MOUSE) return {f.wait_key()};
  for (;;) {
    if (auto key = f.poll_key()) return {key};
    platform::MouseState m = f.mouse();
    if (m.buttons != 0) return {platform::Key{kReturn, 0}};
    if (m.x != last.x || m.y != last.y) {
      last = m;
      // The driver's virtual screen is 640 x 200 whatever the raster.
      return {std::nullopt, true, static_cast<float>(m.x) * static_cast<float>(lib.NX) / 640.0f,
              static_cast<float>(m.y) * static_cast<float>(lib.NY) / 200.0f};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A keyboard move in pixel steps (arrows one, keypad digits twenty); false for other keys.
bool key_move(const platform::Key& k, float& dx, float& dy) {
  namespace sc = platform::scan;
  dx = dy = 0.0f;
  if (k.ch == 0) {
    if (k.scan == sc::Right) dx = 1;
    else if (k.scan == sc::Left) dx = -1;
    else if (k.scan == sc::Up) dy = 1;
    else if (k.scan == sc::Down) dy = -1;
    else return false;
    return true;
  }
  if (k.ch == '6') dx = kBigStep;
  else if (k.ch == '4') dx = -kBigStep;
  else if (k.ch == '8') dy = kBigStep;
  else if (k.ch == '2') dy = -kBigStep;
  else return false;
  return true;
}

bool box_change(const platform::Key& k, float& box) {
  float d = 0.0f;
  if (k.ch == 'B') d = 0.1f;
  else if (k.ch == 'b') d = 0.01f;
  else if (k.ch == 'S') d = -0.1f;
  else if (k.ch == 's') d = -0.01f;
  else return false;
  box = std::max(box + d, 0.0f);
  return true;
}

// The monochrome screens (21, 25) move a pixel cross-hair: a whole column and row in XOR.
void pixel_cursor(device::Library& lib, float X, float Y, int32_t& KEY, float& XOUT,
                  float& YOUT) {
  int32_t col = device::XPIX(lib, X), row = device::YPIX(lib, Y);
  platform::MouseState last = screen::tk().frontend.mouse();
  auto toggle = [&] {
    device::crosshair_column(lib, col);
    device::crosshair_row(lib, row);
  };
  toggle();
  for (;;) {
    Event e = next_event(lib, last);
    if (e.moved) {
      toggle();
      col = static_cast<int32_t>(e.px);
      row = static_cast<int32_t>(e.py);
      toggle();
      continue;
    }
    if (e.key->ch == kReturn) break;
    float dx = 0, dy = 0;
    if (!key_move(*e.key, dx, dy)) continue;
    toggle();
    int32_t step = std::abs(dx) + std::abs(dy) > 1.0f ? kPixelBigStep : 1;
    col = std::clamp(col + (dx > 0 ? step : dx < 0 ? -step : 0), 0, lib.NX);
    row = std::clamp(row - (dy > 0 ? step : dy < 0 ? -step : 0), 0, lib.NY);
    toggle();
  }
  toggle();
  KEY = kReturn;
  XOUT = x_from_pixel(lib, static_cast<float>(col));
  YOUT = y_from_pixel(lib, static_cast<float>(row));
}

}  // namespace

void CURSOR(device::Library& lib, float X, float Y, float CROSS, float BOX, int32_t& KEY,
            float& XOUT, float& YOUT) {
  if (device::adapter_of(lib.IDEV) == device::Adapter::Hercules)
    return pixel_cursor(lib, X, Y, KEY, XOUT, YOUT);
  Steps step = pixel_steps(lib);
  float x = X, y = Y, box = std::max(BOX, 0.0f);
  platform::MouseState last = screen::tk().frontend.mouse();
  toggle_marks(lib, x, y, CROSS, box);
  for (;;) {
    Event e = next_event(lib, last);
    float nx = x, ny = y, nbox = box;
    if (e.moved) {
      nx = x_from_pixel(lib, e.px);
      ny = y_from_pixel(lib, e.py);
    } else if (e.key->ch == kReturn) {
      break;
    } else {
      float dx = 0, dy = 0;
      if (key_move(*e.key, dx, dy)) {
        nx = x + dx * step.x;
        ny = y + dy * step.y;
      } else if (!box_change(*e.key, nbox)) {
        continue;
      }
    }
    toggle_marks(lib, x, y, CROSS, box);
    x = nx;
    y = ny;
    box = nbox;
    toggle_marks(lib, x, y, CROSS, box);
  }
  toggle_marks(lib, x, y, CROSS, box);
  KEY = kReturn;
  XOUT = x;
  YOUT = y;
}

}  // namespace plot
