// Turning a raster into what a terminal can show: braille symbol cells or a chafa image.
#include "platform/raster_view.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/png.h"

namespace platform {
namespace {

// An unset variable gives an empty string, so the comparisons in choose_graphics_protocol need no
// null check.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Source pixels [lo, hi) that target index t of n covers along an axis of `size`
// pixels; never empty, so enlarging repeats pixels and shrinking visits each once.
struct Span {
  int lo, hi;
};
// With 10 source pixels and 3 targets, t = 0 covers [0, 3) and t = 2 covers [6, 10). With 20
// targets over 10 pixels, t = 0 computes hi 0 and is widened to [0, 1). The int64_t product keeps
// t * size from overflowing int.
Span source_span(int t, int n, int size) {
  int lo = static_cast<int>(static_cast<int64_t>(t) * size / n);
  int hi = static_cast<int>(static_cast<int64_t>(t + 1) * size / n);
  return {lo, std::max(hi, lo + 1)};
}

// Counts the non-background colours over a block of source pixels.
struct ColourTally {
  std::array<int, 16> counts{};
  int lit = 0;
  // Only pixels that differ from `bg` count, and the colour is taken by its low four bits, so
  // `lit` is the number of non-background pixels in the block.
  void add(const Raster& raster, Span xs, Span ys, uint8_t bg) {
    for (int y = ys.lo; y < ys.hi; ++y)
      for (int x = xs.lo; x < xs.hi; ++x) {
        uint8_t p = raster.get(x, y);
        if (p != bg) {
          ++counts[p & 15];
          ++lit;
        }
      }
  }
  // max_element returns the first of equal counts, so a tie goes to the lowest colour. With
  // nothing counted this gives 0, which is why callers look at `lit` or the dot bits first.
  uint8_t commonest() const {
    return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  }
};

// The braille dot bit of dot column i (0, 1) and dot row j (0..3) of a cell.
constexpr uint8_t kBrailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Symbols never reaches this, since image_sequence returns before it is called for that protocol.
ChafaPixelMode chafa_mode(GraphicsProtocol protocol) {
  switch (protocol) {
    case GraphicsProtocol::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    case GraphicsProtocol::Iterm2: return CHAFA_PIXEL_MODE_ITERM2;
    default: return CHAFA_PIXEL_MODE_SIXELS;
  }
}

}  // namespace

TerminalIdentity terminal_identity_from_env() {
  TerminalIdentity id;
  id.term = env("TERM");
  id.term_program = env("TERM_PROGRAM");
  id.forced = env("MIRADOX_GRAPHICS");
  id.kitty_window = std::getenv("KITTY_WINDOW_ID") != nullptr;
  // Only the presence of TMUX or STY counts; their values are not looked at.
  id.multiplexer = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  return id;
}

// A MIRADOX_GRAPHICS value other than the four names is ignored, and detection decides. The
// multiplexer test comes before the kitty and iTerm2 tests, so a kitty window inside tmux still
// gets Symbols.
GraphicsProtocol choose_graphics_protocol(const TerminalIdentity& id) {
  if (id.forced == "sixel") return GraphicsProtocol::Sixel;
  if (id.forced == "kitty") return GraphicsProtocol::Kitty;
  if (id.forced == "iterm2") return GraphicsProtocol::Iterm2;
  if (id.forced == "symbols") return GraphicsProtocol::Symbols;
  // A multiplexer does not pass images through unasked, whatever terminal is outside.
  if (id.multiplexer || id.term.starts_with("screen") || id.term.starts_with("tmux"))
    return GraphicsProtocol::Symbols;
  if (id.term == "xterm-kitty" || id.kitty_window) return GraphicsProtocol::Kitty;
  if (id.term_program == "iTerm.app") return GraphicsProtocol::Iterm2;
  // These are substring matches on TERM, so any TERM containing "foot" counts as a sixel terminal.
  for (std::string_view sixel_term : {"mlterm", "foot", "yaft", "contour"})
    if (contains(id.term, sixel_term)) return GraphicsProtocol::Sixel;
  return GraphicsProtocol::Symbols;
}

uint8_t raster_colour(const Raster& raster, uint8_t index) {
  if (raster.colours() <= 2) return index ? 15 : 0;
  return index & 15;
}

// The most frequent pixel value is taken as the background; a tie goes to the lowest value.
uint8_t background_index(const Raster& raster) {
  std::array<size_t, 256> counts{};
  for (uint8_t p : raster.pixels()) ++counts[p];
  return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// A non-positive cell aspect falls back to 2.0. With 24 rows and aspect 2, 24 * 2 * 4 / 3 = 64
// columns are wanted, so 80 columns give {64, 24}. With only 50 columns, the rows become round(50
// * 3 / 8) = 19, giving {50, 19}.
ViewSize fit_display(int cols, int rows, double cell_aspect) {
  if (cols < 1 || rows < 1) return {0, 0};
  if (cell_aspect <= 0) cell_aspect = 2.0;
  // Measured in cell widths, the display is 4 wide for every 3 high.
  int want_cols = static_cast<int>(std::lround(rows * cell_aspect * 4.0 / 3.0));
  if (want_cols <= cols) return {std::max(want_cols, 1), rows};
  int want_rows = static_cast<int>(std::lround(cols * 3.0 / (4.0 * cell_aspect)));
  return {cols, std::clamp(want_rows, 1, rows)};
}

// Each cell has 2 x 4 dots, each dot covering its own source span. A dot is set when its span
// holds any non-background pixel. The cell's foreground is the commonest lit colour over all eight
// dots; a cell with no dot set is a space in the background colour.
std::vector<SymbolCell> braille_cells(const Raster& raster, ViewSize size) {
  std::vector<SymbolCell> cells;
  if (size.cols < 1 || size.rows < 1) return cells;
  cells.reserve(static_cast<size_t>(size.cols) * size.rows);
  const uint8_t bg = background_index(raster);
  const int dots_x = size.cols * 2, dots_y = size.rows * 4;
  for (int cy = 0; cy < size.rows; ++cy) {
    for (int cx = 0; cx < size.cols; ++cx) {
      ColourTally tally;
      uint8_t bits = 0;
      for (int j = 0; j < 4; ++j) {
        Span ys = source_span(cy * 4 + j, dots_y, raster.height());
        for (int i = 0; i < 2; ++i) {
          int before = tally.lit;
          tally.add(raster, source_span(cx * 2 + i, dots_x, raster.width()), ys, bg);
          if (tally.lit > before) bits |= kBrailleBit[j][i];
        }
      }
      SymbolCell cell;
      cell.bg = raster_colour(raster, bg);
      cell.fg = bits ? raster_colour(raster, tally.commonest()) : cell.bg;
      // kBrailleBit follows the Unicode braille dot order, so adding the dot bits to U+2800 gives
      // the matching pattern.
      cell.ch = bits ? U'\u2800' + bits : U' ';
      cells.push_back(cell);
    }
  }
  return cells;
}

// The output is row-major RGBA, 4 bytes a pixel, with alpha always 255. Column spans are worked
// out once and reused for every row. A span of exactly one pixel copies it, background included. A
// larger block takes its commonest non-background colour, or the background if none is lit, so a
// one-pixel line survives shrinking.
std::vector<uint8_t> scaled_rgba(const Raster& raster, int width, int height) {
  std::vector<uint8_t> out;
  if (width < 1 || height < 1) return out;
  out.reserve(static_cast<size_t>(width) * height * 4);
  const uint8_t bg = background_index(raster);
  std::vector<Span> columns;
  for (int tx = 0; tx < width; ++tx) columns.push_back(source_span(tx, width, raster.width()));
  for (int ty = 0; ty < height; ++ty) {
    Span ys = source_span(ty, height, raster.height());
    for (const Span& xs : columns) {
      uint8_t index;
      if (xs.hi - xs.lo == 1 && ys.hi - ys.lo == 1) {
        index = raster.get(xs.lo, ys.lo);  // enlarging: one source pixel
      } else {
        ColourTally tally;
        tally.add(raster, xs, ys, bg);
        index = tally.lit ? tally.commonest() : bg;
      }
      uint32_t rgb = kPcPalette[raster_colour(raster, index)];
      out.push_back(static_cast<uint8_t>(rgb >> 16));
      out.push_back(static_cast<uint8_t>(rgb >> 8));
      out.push_back(static_cast<uint8_t>(rgb));
      out.push_back(255);
    }
  }
  return out;
}

// Gives an empty string for Symbols or for any size or cell dimension below 1.
std::string image_sequence(const Raster& raster, GraphicsProtocol protocol, ViewSize size,
                           int cell_w, int cell_h) {
  if (protocol == GraphicsProtocol::Symbols || size.cols < 1 || size.rows < 1 || cell_w < 1 ||
      cell_h < 1)
    return {};
  // The picture is resampled here, at the exact pixel size of the cells, so chafa has
  // nothing left to scale (its smoothing would lose one-pixel lines).
  const int width = size.cols * cell_w, height = size.rows * cell_h;
  std::vector<uint8_t> rgba = scaled_rgba(raster, width, height);

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, size.cols, size.rows);
  chafa_canvas_config_set_cell_geometry(config, cell_w, cell_h);
  chafa_canvas_config_set_pixel_mode(config, chafa_mode(protocol));
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  // The stride width * 4 matches the RGBA row length that scaled_rgba builds.
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width,
                               height, width * 4);
  // The fallback description knows every image sequence; the protocol was chosen already.
  ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  // The printed string is copied out, then the GString, term info, canvas and config are each
  // released once.
  GString* printed = chafa_canvas_print(canvas, info);
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}

// Compares a full copy of the pixels taken by mark_shown, so a change to any single pixel forces a
// redraw.
bool RasterView::needs_redraw(const Raster& raster, ViewSize size) const {
  return !valid_ || size != size_ || raster.width() != width_ || raster.height() != height_ ||
         raster.colours() != colours_ || raster.pixels() != pixels_;
}

// Call this only after the picture has really been drawn, or needs_redraw will report it as up to
// date.
void RasterView::mark_shown(const Raster& raster, ViewSize size) {
  valid_ = true;
  size_ = size;
  width_ = raster.width();
  height_ = raster.height();
  colours_ = raster.colours();
  pixels_ = raster.pixels();
}

}  // namespace platform
