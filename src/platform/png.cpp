// PNG pictures of the display, written through libpng's simplified interface as
// 16-entry colour-mapped images.
#include "platform/png.h"

#include <png.h>

#include <vector>

#include "platform/font8x8.h"
#include "platform/raster_view.h"
#include "platform/term_frontend.h"

namespace platform {

// The index into this table is what raster_colour and cell_look give, 0 to 15; write_indexed
// splits each entry into its red, green and blue bytes for the PNG colour map, and scaled_rgba
// does the same for each pixel it sends to chafa.
const uint32_t kPcPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

// Text cells are drawn 8 pixels wide and 16 high: each font row twice, which keeps the
// proportions of the 80 x 25 screen (640 x 400).
constexpr int kCellWidth = 8;
// The font has 8 rows, so draw_cell takes font row y / 2 for picture row y; picture rows 4 and 5,
// for instance, both show font row 2.
constexpr int kCellHeight = 16;

// A picture of palette indices, one byte a pixel.
struct IndexedPicture {
  int width, height;
  std::vector<uint8_t> pixels;
};

// The picture keeps the raster's size, and each pixel goes through raster_colour: in a two-colour
// raster any set index becomes 15 and 0 stays 0, while other rasters keep the index's low four
// bits.
IndexedPicture raster_picture(const Raster& raster) {
  IndexedPicture pic{raster.width(), raster.height(), {}};
  pic.pixels.reserve(raster.pixels().size());
  for (uint8_t p : raster.pixels()) pic.pixels.push_back(raster_colour(raster, p));
  return pic;
}

// Pixel x of a font row is bit 0x80 >> x, so x = 0 tests bit 7, the leftmost. An underlined look
// turns the bottom picture row of the cell fully to the foreground colour, whatever the glyph has
// there.
void draw_cell(IndexedPicture& pic, int row, int col, Cell cell, bool mono) {
  const CellLook look = cell_look(cell.attr, mono);
  const Glyph8& glyph = glyph8x8(cell.ch);
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t bits = glyph[y / 2];
    if (look.underline && y == kCellHeight - 1) bits = 0xFF;
    uint8_t* line = &pic.pixels[static_cast<size_t>(row * kCellHeight + y) * pic.width +
                                col * kCellWidth];
    for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? look.fg : look.bg;
  }
}

// Every pixel is written by exactly one draw_cell, so resize's zero fill is never left showing.
IndexedPicture text_picture(const Video& video) {
  IndexedPicture pic{kCols * kCellWidth, kRows * kCellHeight, {}};
  pic.pixels.resize(static_cast<size_t>(pic.width) * pic.height);
  const bool mono = video.mode() == kModeMonoText;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) draw_cell(pic, r, c, video.get(r, c), mono);
  return pic;
}

// The colour map is 16 entries of 3 bytes in palette order, so an index in the picture picks
// kPcPalette's colour. The row stride is pic.width because the picture has one byte a pixel.
// png_image_write_to_file returns nonzero on success, and png_image_free releases what libpng held
// for the image, whether or not the write worked.
bool write_indexed(const IndexedPicture& pic, const std::string& path) {
  uint8_t colourmap[16 * 3];
  for (int i = 0; i < 16; ++i) {
    colourmap[i * 3] = static_cast<uint8_t>(kPcPalette[i] >> 16);
    colourmap[i * 3 + 1] = static_cast<uint8_t>(kPcPalette[i] >> 8);
    colourmap[i * 3 + 2] = static_cast<uint8_t>(kPcPalette[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pic.width);
  image.height = static_cast<png_uint_32>(pic.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  int ok = png_image_write_to_file(&image, path.c_str(), 0, pic.pixels.data(), pic.width,
                                   colourmap);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace

bool write_png(const Video& video, const std::string& path) {
  return write_indexed(video.graphics() ? raster_picture(video.raster()) : text_picture(video),
                       path);
}

}  // namespace platform
