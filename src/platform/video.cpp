// Text cells, cursor, teletype and raster of the PC display model.
#include "platform/video.h"

#include <algorithm>

namespace platform {

Raster::Raster(int width, int height, int colours)
    : width_(width), height_(height), colours_(colours),
      px_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

void Raster::set(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  px_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Raster::xor_pixel(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t& p = px_[static_cast<size_t>(y) * width_ + x];
  // The result is masked with colours_ - 1, which keeps it in range for a power-of-two count; with
  // 2 colours, 1 ^ 3 = 2, which masks to 0.
  p = static_cast<uint8_t>((p ^ colour) & (colours_ - 1));
}

uint8_t Raster::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return px_[static_cast<size_t>(y) * width_ + x];
}

void Raster::clear(uint8_t colour) { std::fill(px_.begin(), px_.end(), colour); }

Video::Video(int text_mode) : mode_(text_mode) {}

void Video::put(int row, int col, uint8_t ch, uint8_t attr) {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) return;
  cells_[row * kCols + col] = Cell{ch, attr};
  // Every change bumps generation_, so a frontend can compare it with the value it last presented
  // and skip an unchanged screen.
  ++generation_;
}

Cell Video::get(int row, int col) const {
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) return Cell{};
  return cells_[row * kCols + col];
}

void Video::set_cursor(int row, int col) {
  row_ = row;
  col_ = col;
  ++generation_;
}

void Video::scroll(bool up, int r1, int r2, int c1, int c2, uint8_t attr) {
  r1 = std::clamp(r1, 0, kRows - 1);
  r2 = std::clamp(r2, 0, kRows - 1);
  c1 = std::clamp(c1, 0, kCols - 1);
  c2 = std::clamp(c2, 0, kCols - 1);
  // After clamping, an inverted range such as r1 = 10, r2 = 5 moves nothing and leaves generation_
  // unchanged.
  if (r2 < r1 || c2 < c1) return;
  auto move_row = [&](int to, int from) {
    for (int c = c1; c <= c2; ++c) cells_[to * kCols + c] = cells_[from * kCols + c];
  };
  // Up copies top-down from r + 1 and down copies bottom-up from r - 1, so each source row is read
  // before it is overwritten; the freed edge row becomes blanks in attr.
  if (up) {
    for (int r = r1; r < r2; ++r) move_row(r, r + 1);
    for (int c = c1; c <= c2; ++c) cells_[r2 * kCols + c] = Cell{' ', attr};
  } else {
    for (int r = r2; r > r1; --r) move_row(r, r - 1);
    for (int c = c1; c <= c2; ++c) cells_[r1 * kCols + c] = Cell{' ', attr};
  }
  ++generation_;
}

int Video::teletype(std::string_view bytes) {
  int bells = 0;
  // set_cursor stores any value unchecked, so clamping here keeps the cell index inside cells_.
  row_ = std::clamp(row_, 0, kRows - 1);
  col_ = std::clamp(col_, 0, kCols - 1);
  auto line_feed = [&] {
    // On the last row the whole screen scrolls up and the cursor stays on row 24.
    if (row_ == kRows - 1) scroll(true, 0, kRows - 1, 0, kCols - 1, 7);
    else ++row_;
  };
  for (char byte : bytes) {
    auto b = static_cast<uint8_t>(byte);
    switch (b) {
      case '\r': col_ = 0; break;
      case '\n': line_feed(); break;
      case 8: if (col_ > 0) --col_; break;
      case 7: ++bells; break;
      default:
        // Only the character byte is replaced, so the cell keeps its earlier attribute.
        cells_[row_ * kCols + col_].ch = b;
        // A byte written in column 79 wraps to column 0 of the next line, scrolling at the bottom.
        if (++col_ == kCols) {
          col_ = 0;
          line_feed();
        }
    }
  }
  ++generation_;
  return bells;
}

void Video::set_text_mode(int mode) {
  mode_ = mode;
  // With the raster gone, graphics() is false; cells become blanks with attribute 7.
  raster_.reset();
  cells_.fill(Cell{});
  row_ = col_ = 0;
  ++generation_;
}

void Video::set_graphics_mode(int mode, int width, int height, int colours) {
  mode_ = mode;
  // emplace replaces any earlier raster with one cleared to colour 0, while text cells and the
  // cursor are kept.
  raster_.emplace(width, height, colours);
  ++generation_;
}

}  // namespace platform
