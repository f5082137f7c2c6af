// The PC display as plain memory: 25 x 80 text cells (code page 437 character and
// attribute byte), the cursor, the video mode and, in a graphics mode, a pixel raster.
// Everything above the platform layer draws here and nowhere else; a frontend shows it.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// Video mode numbers as the BIOS reports them; Hercules has no BIOS number of its own.
inline constexpr int kModeColourText = 3;
inline constexpr int kModeMonoText = 7;
inline constexpr int kModeCga = 6;        // 640 x 200, two colours
inline constexpr int kModeEga = 16;       // 640 x 350, sixteen colours
inline constexpr int kModeVga = 18;       // 640 x 480, sixteen colours
inline constexpr int kModeHercules = 0x7F;  // 720 x 348, two colours

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

// A graphics adapter's pixel memory: one colour index per pixel, (0,0) top left.
class Raster {
 public:
  Raster(int width, int height, int colours);
  int width() const { return width_; }
  int height() const { return height_; }
  int colours() const { return colours_; }
  // Pixel writes outside the raster are ignored; reads outside give 0.
  void set(int x, int y, uint8_t colour);
  void xor_pixel(int x, int y, uint8_t colour);
  uint8_t get(int x, int y) const;
  void clear(uint8_t colour = 0);
  const std::vector<uint8_t>& pixels() const { return px_; }

 private:
  int width_, height_, colours_;
  std::vector<uint8_t> px_;
};

class Video {
 public:
  explicit Video(int text_mode = kModeColourText);

  // Text cells. Coordinates outside the screen are ignored (reads give a blank).
  void put(int row, int col, uint8_t ch, uint8_t attr);
  Cell get(int row, int col) const;
  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }

  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  void set_cursor(int row, int col);

  // Console (teletype) output at the cursor: CR, LF, BS and BEL act as on the PC;
  // other bytes are written keeping the cell's attribute; the screen scrolls up
  // one row (new row blank, attribute 7) when a line feed passes the bottom.
  // Returns the number of bells met, for the caller to sound.
  int teletype(std::string_view bytes);

  // Scroll rows r1..r2, columns c1..c2 by one line; up when `up`.
  void scroll(bool up, int r1, int r2, int c1, int c2, uint8_t attr);

  int mode() const { return mode_; }
  bool graphics() const { return raster_.has_value(); }
  void set_text_mode(int mode);  // leaves graphics, clears the text screen
  void set_graphics_mode(int mode, int width, int height, int colours);
  Raster& raster() { return *raster_; }
  const Raster& raster() const { return *raster_; }

  // Changes since the last call; lets a frontend redraw only what changed.
  uint64_t generation() const { return generation_; }

 private:
  std::array<Cell, kRows * kCols> cells_{};
  int row_ = 0, col_ = 0;
  int mode_;
  std::optional<Raster> raster_;
  uint64_t generation_ = 0;
};

}  // namespace platform
