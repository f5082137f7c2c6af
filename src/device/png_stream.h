// A PNG file's bytes from rows already in the file's pixel form: the rows filtered, the
// whole deflated by libdeflate into one IDAT, every chunk with its CRC. A small figure is
// deflated at the strongest level, whose exhaustive search is worth its fraction of a
// second; a large one at a fast level.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace device {

struct PngForm {
  int width = 0, height = 0;
  int colour_type = 2;                   // 0 grey, 2 RGB, 3 palette, as the header says
  int bit_depth = 8;                     // 1, 2, 4 or 8 (below 8 for a palette only)
  int bytes_per_pixel = 3;               // of the rows given: 1 for grey and palette, 3 for RGB
  std::vector<uint32_t> palette;         // 0xRRGGBB, for a palette image
  int dpi = 0;                           // > 0: recorded in a pHYs chunk
};

// `rows`: `height` rows of `width` pixels, `bytes_per_pixel` bytes each (a palette
// number a byte, whatever the bit depth). Palette and grey rows go unfiltered (a filter's
// differences of palette numbers only hide the runs deflate finds); RGB rows take, row
// by row, the filter whose bytes sum smallest as signed values. False when memory ran
// out, `error` saying so.
bool write_png_stream(const std::vector<uint8_t>& rows, const PngForm& form, std::string& png, std::string& error);

}  // namespace device
