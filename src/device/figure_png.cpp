// The PNG figure's bytes: the image cairo drew, every pixel as it is, written through
// libpng in the smallest form that holds it. A figure is mostly paper with a few inks and
// their antialiased edges, so its pixels take a few hundred colours at most: those are
// written as a palette of them (a grey image as grey levels), 1, 2, 4 or 8 bits a pixel,
// without row filters (a filter's differences of palette numbers only hide the runs
// zlib finds) and at zlib's best compression. An image of more colours is written as
// RGB, filtered as libpng chooses.
#include "device/figure_png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace device {

namespace {

// The colours of an image, up to 256 of them: open addressing on the colour.
class ColourSet {
 public:
  static constexpr size_t kMost = 256;
  // The colour's number; kMost when the set is full and the colour not in it.
  size_t find_or_add(uint32_t rgb) {
    const uint32_t key = rgb + 1;  // 0 marks an empty slot
    for (size_t k = slot(rgb);; k = (k + 1) % kSlots) {
      if (keys_[k] == key) return numbers_[k];
      if (keys_[k] == 0) {
        if (colours_.size() == kMost) return kMost;
        keys_[k] = key;
        numbers_[k] = static_cast<uint16_t>(colours_.size());
        colours_.push_back(rgb);
        return numbers_[k];
      }
    }
  }
  const std::vector<uint32_t>& colours() const { return colours_; }

 private:
  static constexpr size_t kSlots = 1024;  // four times the most colours kept
  static size_t slot(uint32_t rgb) { return (rgb * 2654435761u) >> 22; }
  std::array<uint32_t, kSlots> keys_{};
  std::array<uint16_t, kSlots> numbers_{};
  std::vector<uint32_t> colours_;
};

uint32_t pixel(const unsigned char* row, int x) {
  uint32_t v;
  std::memcpy(&v, row + 4 * static_cast<size_t>(x), sizeof v);
  return v & 0xFFFFFF;
}

struct Layout {
  int colour_type = PNG_COLOR_TYPE_RGB;
  int bit_depth = 8;
  std::vector<uint32_t> palette;  // the colours, for a palette image
  size_t bytes_per_pixel = 3;     // of the rows handed to libpng
};

// How the image is best written: its colours counted, the palette in the order of
// lightness (the paper first), which keeps neighbouring shades of one edge near in number.
Layout layout_of(const unsigned char* data, int width, int height, int stride) {
  ColourSet set;
  bool grey = true, few = true;
  uint32_t last = 0xFFFFFFFF;
  for (int y = 0; y < height && (few || grey); ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const uint32_t c = pixel(row, x);
      if (c == last) continue;
      last = c;
      grey = grey && (c >> 16) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF);
      if (few && set.find_or_add(c) == ColourSet::kMost) few = false;
    }
  }
  Layout l;
  if (few && set.colours().size() > 16 && grey) {
    l.colour_type = PNG_COLOR_TYPE_GRAY;
    l.bytes_per_pixel = 1;
  } else if (few) {
    l.colour_type = PNG_COLOR_TYPE_PALETTE;
    l.palette = set.colours();
    const size_t n = l.palette.size();
    l.bit_depth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
    l.bytes_per_pixel = 1;
    auto lightness = [](uint32_t c) { return 299 * (c >> 16) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF); };
    std::sort(l.palette.begin(), l.palette.end(), [&](uint32_t a, uint32_t b) {
      const uint32_t la = lightness(a), lb = lightness(b);
      return la != lb ? la > lb : a > b;
    });
  } else if (grey) {
    l.colour_type = PNG_COLOR_TYPE_GRAY;
    l.bytes_per_pixel = 1;
  }
  return l;
}

struct Output {
  std::string* bytes;
  bool failed = false;
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  try {
    out->bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    out->failed = true;
    png_error(png, "out of memory");
  }
}
void no_flush(png_structp) {}
void quiet(png_structp, png_const_charp) {}

// The rows in the layout's form, one after another.
std::vector<uint8_t> rows_of(const unsigned char* data, int width, int height, int stride, const Layout& l) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * l.bytes_per_pixel);
  uint8_t* to = rows.data();
  // Palette numbers by colour, looked up again only where the colour changes.
  ColourSet numbers;
  std::vector<uint8_t> index_of;
  for (size_t i = 0; i < l.palette.size(); ++i) {
    const size_t k = numbers.find_or_add(l.palette[i]);
    index_of.resize(std::max(index_of.size(), k + 1));
    index_of[k] = static_cast<uint8_t>(i);
  }
  uint32_t last = 0xFFFFFFFF;
  uint8_t last_index = 0;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const uint32_t c = pixel(row, x);
      if (l.colour_type == PNG_COLOR_TYPE_PALETTE) {
        if (c != last) {
          last = c;
          last_index = index_of[numbers.find_or_add(c)];
        }
        *to++ = last_index;
      } else if (l.colour_type == PNG_COLOR_TYPE_GRAY) {
        *to++ = static_cast<uint8_t>(c);
      } else {
        *to++ = static_cast<uint8_t>(c >> 16);
        *to++ = static_cast<uint8_t>(c >> 8);
        *to++ = static_cast<uint8_t>(c);
      }
    }
  }
  return rows;
}

// libpng's part, which returns here through longjmp on an error: only plain values and
// pointers live in this frame.
bool encode(const uint8_t* rows, int width, int height, const Layout& l, int dpi, Output& out,
            const char** error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet);
  if (!png) {
    *error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = out.failed ? "out of memory" : "the PNG could not be encoded";
    return false;
  }
  png_set_write_fn(png, &out, append_bytes, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), l.bit_depth,
               l.colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  if (l.colour_type == PNG_COLOR_TYPE_PALETTE) {
    for (size_t k = 0; k < l.palette.size(); ++k)
      colours[k] = {static_cast<png_byte>(l.palette[k] >> 16), static_cast<png_byte>(l.palette[k] >> 8),
                    static_cast<png_byte>(l.palette[k])};
    png_set_PLTE(png, info, colours, static_cast<int>(l.palette.size()));
  }
  // The resolution, so that a reader places the image at its true size.
  if (dpi > 0) {
    const auto per_metre = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
    png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
  }
  png_set_compression_level(png, 9);
  png_set_compression_mem_level(png, 9);
  if (l.colour_type != PNG_COLOR_TYPE_RGB) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  if (l.bit_depth < 8) png_set_packing(png);
  const size_t row_bytes = static_cast<size_t>(width) * l.bytes_per_pixel;
  for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * row_bytes);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encode_png(const unsigned char* data, int width, int height, int stride, int dpi, std::string& png,
                std::string& error) {
  const Layout l = layout_of(data, width, height, stride);
  const std::vector<uint8_t> rows = rows_of(data, width, height, stride, l);
  png.clear();
  Output out{&png};
  const char* why = nullptr;
  if (encode(rows.data(), width, height, l, dpi, out, &why)) return true;
  error = why;
  return false;
}

}  // namespace device
