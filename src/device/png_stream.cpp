#include "device/png_stream.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>

namespace device {

namespace {

// Rows up to this many bytes are deflated at the strongest level, whose search costs
// about 0.3 microseconds a byte: a fifth of a second for a grey figure at 150 dpi, which
// it takes to below what gnuplot writes. Beyond it (a colour figure, a higher
// resolution) the search would take from half a second to many for a few per cent, and
// the fast level writes what zlib's best did.
constexpr size_t kStrongestUpTo = size_t{1} << 20;
constexpr int kStrongest = 12, kFast = 9;

void put32(std::string& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  out.append(b, 4);
}

void put_chunk(std::string& out, const char type[4], const void* data, size_t n) {
  put32(out, static_cast<uint32_t>(n));
  const size_t from = out.size();
  out.append(type, 4);
  out.append(static_cast<const char*>(data), n);
  put32(out, libdeflate_crc32(0, out.data() + from, n + 4));
}

std::string header(const PngForm& f) {
  std::string h;
  put32(h, static_cast<uint32_t>(f.width));
  put32(h, static_cast<uint32_t>(f.height));
  const char rest[5] = {static_cast<char>(f.bit_depth), static_cast<char>(f.colour_type), 0, 0, 0};
  h.append(rest, 5);  // deflate, adaptive filtering, not interlaced
  return h;
}

// Palette numbers `bit_depth` bits each, the first in the high bits, the last byte
// padded with zeros.
void pack(const uint8_t* row, int width, int bit_depth, uint8_t* to) {
  const int per_byte = 8 / bit_depth;
  for (int x = 0; x < width; x += per_byte) {
    unsigned byte = 0;
    for (int k = 0; k < per_byte; ++k)
      byte = (byte << bit_depth) | (x + k < width ? row[x + k] : 0u);
    *to++ = static_cast<uint8_t>(byte);
  }
}

uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One RGB row under the filter whose output, read as signed bytes, sums smallest: the
// choice that predicts deflate's best well for images of many colours.
using Tried = std::array<std::vector<uint8_t>, 5>;  // a row under each filter
void filter_rgb_row(const uint8_t* row, const uint8_t* above, size_t n, Tried& tried, uint8_t* to) {
  constexpr size_t bpp = 3;
  size_t best = 0;
  long best_sum = -1;
  for (size_t f = 0; f < tried.size(); ++f) {
    std::vector<uint8_t>& t = tried[f];
    t.resize(n);
    long sum = 0;
    for (size_t i = 0; i < n; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0, b = above ? above[i] : 0,
                c = i >= bpp && above ? above[i - bpp] : 0;
      const int predicted = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : paeth(a, b, c);
      const auto d = static_cast<uint8_t>(row[i] - predicted);
      t[i] = d;
      sum += d < 128 ? d : 256 - d;
    }
    if (best_sum < 0 || sum < best_sum) best_sum = sum, best = f;
  }
  *to++ = static_cast<uint8_t>(best);
  std::copy(tried[best].begin(), tried[best].end(), to);
}

// The rows as the file holds them, each after its filter type.
std::vector<uint8_t> scanlines(const std::vector<uint8_t>& rows, const PngForm& f) {
  const size_t in_row = static_cast<size_t>(f.width) * f.bytes_per_pixel;
  const size_t out_row = f.colour_type == 3 ? (static_cast<size_t>(f.width) * f.bit_depth + 7) / 8 : in_row;
  std::vector<uint8_t> lines((out_row + 1) * f.height);
  Tried tried;
  for (int y = 0; y < f.height; ++y) {
    const uint8_t* row = rows.data() + y * in_row;
    uint8_t* to = lines.data() + y * (out_row + 1);
    if (f.colour_type == 2) {
      filter_rgb_row(row, y > 0 ? row - in_row : nullptr, in_row, tried, to);
    } else if (f.bit_depth < 8) {
      pack(row, f.width, f.bit_depth, to + 1);
    } else {
      std::copy(row, row + in_row, to + 1);
    }
  }
  return lines;
}

struct FreeCompressor {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

bool deflate_into(const std::vector<uint8_t>& lines, std::vector<uint8_t>& z) {
  std::unique_ptr<libdeflate_compressor, FreeCompressor> c(
      libdeflate_alloc_compressor(lines.size() <= kStrongestUpTo ? kStrongest : kFast));
  if (!c) return false;
  z.resize(libdeflate_zlib_compress_bound(c.get(), lines.size()));
  z.resize(libdeflate_zlib_compress(c.get(), lines.data(), lines.size(), z.data(), z.size()));
  return !z.empty();
}

}  // namespace

bool write_png_stream(const std::vector<uint8_t>& rows, const PngForm& form, std::string& png, std::string& error) {
  try {
    std::vector<uint8_t> z;
    if (!deflate_into(scanlines(rows, form), z)) {
      error = "out of memory";
      return false;
    }
    png.assign("\x89PNG\r\n\x1a\n", 8);
    const std::string ihdr = header(form);
    put_chunk(png, "IHDR", ihdr.data(), ihdr.size());
    if (form.colour_type == 3) {
      std::string plte;
      for (uint32_t c : form.palette) {
        const char rgb[3] = {static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
        plte.append(rgb, 3);
      }
      put_chunk(png, "PLTE", plte.data(), plte.size());
    }
    // The resolution, so that a reader places the image at its true size.
    if (form.dpi > 0) {
      std::string phys;
      const auto per_metre = static_cast<uint32_t>(form.dpi / 0.0254 + 0.5);
      put32(phys, per_metre);
      put32(phys, per_metre);
      phys.push_back(1);  // the unit is the metre
      put_chunk(png, "pHYs", phys.data(), phys.size());
    }
    put_chunk(png, "IDAT", z.data(), z.size());
    put_chunk(png, "IEND", "", 0);
    return true;
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
}

}  // namespace device
