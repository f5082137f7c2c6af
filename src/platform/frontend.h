// What shows the display model to a person (or a script) and brings keys back.
// Two implementations: the terminal (ncursesw) and the headless key script.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/video.h"

namespace platform {

// A key as the BIOS keyboard service gives it: a character key has `ch` set and
// `scan` 0; a key without character (function, cursor keys) has `ch` 0 and its
// scan code in `scan`.
struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool operator==(const Key&) const = default;
};

// Scan codes of the keys without a character.
namespace scan {
inline constexpr uint8_t ShiftTab = 15, F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63,
                         F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68, Home = 71, Up = 72,
                         PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
                         Ins = 82, Del = 83, CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117;
// F11 and F12 came later to the PC keyboard and have extended codes of their own, apart
// from F1..F10, so no screen that tests the F1..F10 range mistakes them for its keys.
inline constexpr uint8_t F11 = 133, F12 = 134;
}

// Control characters with a meaning of their own: Ctrl-C (and Ctrl-Break, and an interrupt
// signal) asks to quit, Ctrl-Z takes back the last change to the tables, Ctrl-Y redoes it.
namespace ctrl {
inline constexpr uint8_t C = 3, Y = 25, Z = 26;
}

struct MouseState {
  bool present = false;
  int x = 0, y = 0;  // in the driver's virtual 640 x 200 screen
  int buttons = 0;   // bit 0 left, bit 1 right
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Shows the current video state, then waits for one key.
  virtual Key wait_key() = 0;
  // A waiting key, if any; never blocks.
  virtual std::optional<Key> poll_key() = 0;
  // The console bell / PC speaker. `short_beep` is the field editor's short one.
  virtual void beep(bool short_beep = false) = 0;
  virtual MouseState mouse() { return {}; }
  virtual void set_mouse(int /*x*/, int /*y*/) {}
  // Hand the terminal to a child process and take it back afterwards.
  virtual void suspend() {}
  virtual void resume() {}
  // Whether a graphics raster is shown as character-cell symbols, too coarse for text
  // drawn into the picture to be read: help then opens on the text screen instead.
  virtual bool pictures_as_symbols() { return false; }
};

// A front end laid over another that looks at the keys on their way: everything else
// passes through to the inner one. Filters override wait_key and poll_key.
class FrontendFilter : public Frontend {
 public:
  explicit FrontendFilter(Frontend& inner) : inner_(inner) {}
  Key wait_key() override { return inner_.wait_key(); }
  std::optional<Key> poll_key() override { return inner_.poll_key(); }
  void beep(bool short_beep = false) override { inner_.beep(short_beep); }
  MouseState mouse() override { return inner_.mouse(); }
  void set_mouse(int x, int y) override { inner_.set_mouse(x, y); }
  void suspend() override { inner_.suspend(); }
  void resume() override { inner_.resume(); }
  bool pictures_as_symbols() override { return inner_.pictures_as_symbols(); }

 protected:
  Frontend& inner_;
};

}  // namespace platform
