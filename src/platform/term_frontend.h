// The terminal frontend: shows the display model in a terminal through ncursesw and reads
// the keyboard. Text cells become Unicode characters in the 16 PC colours, only the cells
// changed since the last showing are sent; a graphics raster is shown by RasterView's
// means. The terminal is restored on every way out (destructor, exit, fatal signals).
//
// The translation tables (keys, attributes) are plain functions here, free of curses, so
// they can be tested without a terminal; curses itself stays inside the .cpp file.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/frontend.h"
#include "platform/raster_view.h"
#include "platform/video.h"

namespace platform {

// How a text attribute looks, in PC colours 0..15.
struct CellLook {
  uint8_t fg = 7, bg = 0;
  bool underline = false, blink = false;
  bool operator==(const CellLook&) const = default;
};
// Colour text modes: bits 0-3 foreground, 4-6 background, 7 blink. The monochrome
// display (`mono`, video mode 7) knows normal, bright, underlined, reverse and hidden.
CellLook cell_look(uint8_t attr, bool mono);

// What the terminal can do with colours.
enum class ColourDepth { None, Eight, Sixteen };
// A cell look as curses wants it: a colour pair and attribute flags.
struct TermStyle {
  int pair = 0;
  bool bold = false, blink = false, underline = false, reverse = false;
  bool operator==(const TermStyle&) const = default;
};
TermStyle term_style(CellLook look, ColourDepth depth);
// The colour pair that shows foreground `fg` on background `bg` (PC colours); pairs are
// numbered from 1, background fastest. With eight colours bright shades share a pair.
int colour_pair(uint8_t fg, uint8_t bg, ColourDepth depth);
// The terminal (ANSI) colour number of a PC colour: PC orders blue-green-red, ANSI
// red-green-blue; bright colours are 8..15 in both.
int ansi_colour(uint8_t pc_colour);

// A character typed at the terminal (a Unicode code point) as a key: Return gives 13,
// Backspace (8 or 127) 8, other control characters themselves, the rest its code page
// 437 byte; nullopt for characters code page 437 does not have.
std::optional<Key> key_from_char(char32_t ch);
// A curses function key by its curses name ("KEY_UP", "KEY_F(1)", "kLFT5" ...).
std::optional<Key> key_from_name(std::string_view name);
// Escape sequences taught to curses for keys that a terminal description may lack
// (Ctrl-Left/Right/End of xterm and rxvt, Home and End variants, Shift-Tab ...).
struct KeySequence {
  std::string_view sequence;
  Key key;
};
std::span<const KeySequence> extra_key_sequences();
std::optional<Key> key_from_sequence(std::string_view sequence);

// The one-line notice for a terminal too small for the 80 x 25 screen; empty when it fits.
std::string small_terminal_notice(int cols, int rows);

class TermFrontend : public Frontend {
 public:
  // Takes over the terminal (throws std::runtime_error when there is none).
  explicit TermFrontend(const Video& video);
  ~TermFrontend() override;
  TermFrontend(const TermFrontend&) = delete;
  TermFrontend& operator=(const TermFrontend&) = delete;

  // Throws std::runtime_error when keyboard input has ended (the terminal went away).
  Key wait_key() override;
  std::optional<Key> poll_key() override;
  void beep(bool short_beep = false) override;
  void suspend() override;
  void resume() override;
  bool pictures_as_symbols() override { return raster_view_.protocol() == GraphicsProtocol::Symbols; }

  // Brings the terminal up to date with the display model.
  void present();

 private:
  std::optional<Key> read_key(bool wait);
  bool wait_for_input();
  std::optional<Key> function_key(int code) const;
  void define_extra_keys();
  void forget_screen();
  void present_text();
  void present_graphics();
  void leave_graphics();
  void draw_cell(int row, int col, Cell cell);
  void draw_notice();
  void place_cursor();

  const Video& video_;
  FILE* out_;  // the terminal
  ColourDepth depth_ = ColourDepth::None;
  bool mono_ = false;
  std::array<char32_t, 256> glyphs_{};  // what each code page 437 byte shows as
  std::array<Cell, kRows * kCols> shown_{};
  bool shown_valid_ = false;
  bool showing_graphics_ = false;
  int shown_mode_ = -1;
  int term_rows_ = 0, term_cols_ = 0;
  RasterView raster_view_;
  std::vector<std::pair<int, Key>> own_keys_;  // curses codes of the sequences taught here
  uint64_t presented_generation_ = 0;
  std::chrono::steady_clock::time_point last_present_{};
};

}  // namespace platform
