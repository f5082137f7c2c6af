// Showing a graphics raster in a terminal: as an image (sixel, kitty or iTerm2 graphics,
// encoded by libchafa) where the terminal is known to take one, otherwise as Unicode
// braille symbols, one 2 x 4 dot block per character cell. Either way the picture keeps
// the 4:3 shape of the PC display, and thin lines stay visible when it is shrunk: a dot
// or image pixel lights when any non-background raster pixel falls under it.
// Nothing here touches the terminal; the terminal frontend draws what these give.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace platform {

enum class GraphicsProtocol { Symbols, Sixel, Kitty, Iterm2 };

// What the environment says about the terminal.
struct TerminalIdentity {
  std::string term;          // TERM
  std::string term_program;  // TERM_PROGRAM
  std::string forced;        // MIRADOX_GRAPHICS
  bool kitty_window = false;  // KITTY_WINDOW_ID is set
  bool multiplexer = false;   // inside tmux or screen (TMUX or STY set)
};

TerminalIdentity terminal_identity_from_env();
// MIRADOX_GRAPHICS when it names a protocol; otherwise images only for terminals known to
// show them, symbols everywhere else (a multiplexer in between gets symbols).
GraphicsProtocol choose_graphics_protocol(const TerminalIdentity& id);

// The PC colour (0..15) that a raster colour index shows; two-colour rasters are black
// and white.
uint8_t raster_colour(const Raster& raster, uint8_t index);
// The colour index that fills most of the raster: the picture's background.
uint8_t background_index(const Raster& raster);

struct ViewSize {
  int cols = 0, rows = 0;
  bool operator==(const ViewSize&) const = default;
};
// The largest block of character cells, within `cols` x `rows`, that shows the 4:3
// display undistorted; `cell_aspect` is a cell's height divided by its width.
ViewSize fit_display(int cols, int rows, double cell_aspect);

// One character cell of the symbol picture: a braille character (or a blank) with its
// foreground and background PC colours.
struct SymbolCell {
  char32_t ch = U' ';
  uint8_t fg = 15, bg = 0;
  bool operator==(const SymbolCell&) const = default;
};
// The raster as size.cols x size.rows braille cells, row by row. A dot lights when any
// pixel under it differs from the background; a cell takes the commonest of those
// pixels' colours.
std::vector<SymbolCell> braille_cells(const Raster& raster, ViewSize size);

// The raster resampled to width x height RGBA pixels in the PC palette, keeping every
// non-background pixel visible as braille_cells does.
std::vector<uint8_t> scaled_rgba(const Raster& raster, int width, int height);

// The escape sequence that shows the raster as an image of size.cols x size.rows cells of
// cell_w x cell_h pixels, at the cursor; empty for Symbols.
std::string image_sequence(const Raster& raster, GraphicsProtocol protocol, ViewSize size,
                           int cell_w, int cell_h);
// Removes every image a kitty terminal shows (its images float above the text cells).
inline constexpr const char* kKittyDeleteImages = "\x1b_Ga=d\x1b\\";

// Remembers what was last shown, so the picture is redrawn only when the raster or the
// space for it changed.
class RasterView {
 public:
  explicit RasterView(GraphicsProtocol protocol) : protocol_(protocol) {}
  GraphicsProtocol protocol() const { return protocol_; }
  bool needs_redraw(const Raster& raster, ViewSize size) const;
  void mark_shown(const Raster& raster, ViewSize size);
  void forget() { valid_ = false; }

 private:
  GraphicsProtocol protocol_;
  bool valid_ = false;
  ViewSize size_;
  int width_ = 0, height_ = 0, colours_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform
