// Showing a raster in the terminal: the braille picture keeps one-pixel lines, colours
// cells by their lines, keeps the display's shape; the protocol follows the terminal.
#include <gtest/gtest.h>

#include "platform/raster_view.h"

namespace platform {
namespace {

int lit_cells(const std::vector<SymbolCell>& cells) {
  int n = 0;
  for (const SymbolCell& c : cells) n += c.ch != U' ';
  return n;
}

TEST(Braille, OnePixelLinesStayVisibleWhenShrunk) {
  Raster raster(640, 480, 16);
  for (int x = 0; x < 640; ++x) raster.set(x, 237, 14);  // horizontal, one pixel high
  for (int y = 0; y < 480; ++y) raster.set(321, y, 12);  // vertical, one pixel wide
  const ViewSize size{67, 25};  // about 4.8 raster pixels to a dot
  std::vector<SymbolCell> cells = braille_cells(raster, size);
  ASSERT_EQ(cells.size(), 67u * 25u);
  const int line_row = 237 * 25 / 480, line_col = 321 * 67 / 640;
  for (int c = 0; c < size.cols; ++c)
    EXPECT_NE(cells[line_row * size.cols + c].ch, U' ') << "column " << c;
  for (int r = 0; r < size.rows; ++r)
    EXPECT_NE(cells[r * size.cols + line_col].ch, U' ') << "row " << r;
  EXPECT_EQ(lit_cells(cells), size.cols + size.rows - 1);
  // A horizontal line lights one dot row: the bits of one braille row in every cell.
  auto bits = static_cast<uint32_t>(cells[line_row * size.cols].ch - U'\u2800');
  EXPECT_TRUE(bits == 0x09 || bits == 0x12 || bits == 0x24 || bits == 0xC0) << bits;
}

TEST(Braille, CellsTakeTheCommonestLineColour) {
  Raster raster(640, 200, 16);
  raster.clear(1);  // a blue background is the background, not a line
  for (int x = 0; x < 640; ++x) raster.set(x, 100, 14);
  raster.set(5, 101, 4);
  std::vector<SymbolCell> cells = braille_cells(raster, ViewSize{80, 25});
  const SymbolCell& first = cells[12 * 80];
  EXPECT_EQ(first.fg, 14);
  EXPECT_EQ(first.bg, 1);
  EXPECT_EQ(cells[0].ch, U' ');
  EXPECT_EQ(cells[0].bg, 1);
}

TEST(Braille, TwoColourRasterShowsWhite) {
  Raster raster(720, 348, 2);
  raster.set(0, 0, 1);
  std::vector<SymbolCell> cells = braille_cells(raster, ViewSize{10, 5});
  EXPECT_EQ(cells[0].ch, U'\u2801');
  EXPECT_EQ(cells[0].fg, 15);
  EXPECT_EQ(cells[0].bg, 0);
}

TEST(Braille, SmallRasterOnBigViewRepeatsPixels) {
  Raster raster(4, 4, 16);
  raster.set(0, 0, 2);
  std::vector<SymbolCell> cells = braille_cells(raster, ViewSize{8, 4});  // 16 x 16 dots
  // raster pixel (0,0) covers dots 0..3 in x and y: the first two cells' top rows
  EXPECT_EQ(cells[0].ch, U'\u2800' + 0xFF);
  EXPECT_EQ(cells[1].ch, U'\u2800' + 0xFF);
  EXPECT_EQ(cells[2].ch, U' ');
}

TEST(ScaledImage, KeepsThinLinesAndPalette) {
  Raster raster(640, 480, 16);
  for (int x = 0; x < 640; ++x) raster.set(x, 241, 10);
  std::vector<uint8_t> rgba = scaled_rgba(raster, 320, 240);
  ASSERT_EQ(rgba.size(), 320u * 240u * 4u);
  const uint8_t* line = &rgba[(120 * 320 + 7) * 4];
  EXPECT_EQ(line[0], 0x55);
  EXPECT_EQ(line[1], 0xFF);
  EXPECT_EQ(line[2], 0x55);
  EXPECT_EQ(line[3], 0xFF);
  EXPECT_EQ(rgba[(119 * 320 + 7) * 4 + 1], 0);  // the row above stays black
}

TEST(FitDisplay, KeepsTheFourToThreeShape) {
  struct Case {
    int cols, rows;
    double aspect;
    ViewSize fit;
  } cases[] = {
      {80, 25, 2.0, {67, 25}},    // limited by height
      {200, 60, 2.0, {160, 60}},
      {40, 50, 2.0, {40, 15}},    // limited by width
      {100, 30, 1.0, {40, 30}},   // square cells
      {0, 25, 2.0, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fit_display(c.cols, c.rows, c.aspect), c.fit) << c.cols << "x" << c.rows;
}

TEST(GraphicsProtocolChoice, FromTheEnvironment) {
  struct Case {
    TerminalIdentity id;
    GraphicsProtocol protocol;
  } cases[] = {
      {{"xterm-256color", "", "", false, false}, GraphicsProtocol::Symbols},
      {{"xterm-kitty", "", "", false, false}, GraphicsProtocol::Kitty},
      {{"xterm-256color", "", "", true, false}, GraphicsProtocol::Kitty},
      {{"xterm-256color", "iTerm.app", "", false, false}, GraphicsProtocol::Iterm2},
      {{"mlterm", "", "", false, false}, GraphicsProtocol::Sixel},
      {{"foot-extra", "", "", false, false}, GraphicsProtocol::Sixel},
      {{"tmux-256color", "", "", true, true}, GraphicsProtocol::Symbols},  // kitty outside
      {{"screen", "iTerm.app", "", false, false}, GraphicsProtocol::Symbols},
      {{"xterm-kitty", "", "symbols", false, false}, GraphicsProtocol::Symbols},
      {{"vt100", "", "sixel", false, false}, GraphicsProtocol::Sixel},
      {{"vt100", "", "kitty", false, false}, GraphicsProtocol::Kitty},
      {{"vt100", "", "iterm2", false, false}, GraphicsProtocol::Iterm2},
      {{"mlterm", "", "nonsense", false, false}, GraphicsProtocol::Sixel},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choose_graphics_protocol(c.id), c.protocol) << c.id.term << " " << c.id.forced;
}

TEST(ImageSequence, SixelAndKittyAreProduced) {
  Raster raster(640, 200, 2);
  for (int x = 0; x < 640; ++x) raster.set(x, 100, 1);
  std::string sixel = image_sequence(raster, GraphicsProtocol::Sixel, ViewSize{20, 6}, 8, 16);
  ASSERT_FALSE(sixel.empty());
  EXPECT_EQ(sixel.substr(0, 2), "\x1bP");  // device control string of a sixel picture
  std::string kitty = image_sequence(raster, GraphicsProtocol::Kitty, ViewSize{20, 6}, 8, 16);
  EXPECT_EQ(kitty.substr(0, 3), "\x1b_G");
  EXPECT_TRUE(image_sequence(raster, GraphicsProtocol::Symbols, ViewSize{20, 6}, 8, 16).empty());
}

TEST(RasterView, RedrawsOnlyOnChange) {
  Raster raster(640, 480, 16);
  RasterView view(GraphicsProtocol::Symbols);
  const ViewSize size{67, 25};
  EXPECT_TRUE(view.needs_redraw(raster, size));
  view.mark_shown(raster, size);
  EXPECT_FALSE(view.needs_redraw(raster, size));
  EXPECT_TRUE(view.needs_redraw(raster, ViewSize{40, 15}));
  raster.set(3, 3, 1);
  EXPECT_TRUE(view.needs_redraw(raster, size));
  view.mark_shown(raster, size);
  view.forget();
  EXPECT_TRUE(view.needs_redraw(raster, size));
}

}  // namespace
}  // namespace platform
