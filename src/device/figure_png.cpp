// The PNG figure's bytes: the image cairo drew, every pixel as it is, in the smallest
// form that holds it. A figure is mostly paper with a few inks and their antialiased
// edges, so its pixels take a few hundred colours at most: those are written as a
// palette of them (a grey image as grey levels), 1, 2, 4 or 8 bits a pixel. An image of
// more colours is written as RGB. The file's bytes are png_stream's.
#include "device/figure_png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "device/png_stream.h"

namespace device {

namespace {

constexpr int kGrey = 0, kPalette = 3;  // PNG's colour types (RGB is the form's default)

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

// How the image is best written: its colours counted, the palette in the order of
// lightness (the paper first), which keeps neighbouring shades of one edge near in number.
PngForm layout_of(const unsigned char* data, int width, int height, int stride) {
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
  PngForm l;
  if (few && set.colours().size() > 16 && grey) {
    l.colour_type = kGrey;
    l.bytes_per_pixel = 1;
  } else if (few) {
    l.colour_type = kPalette;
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
    l.colour_type = kGrey;
    l.bytes_per_pixel = 1;
  }
  return l;
}

// The rows in the layout's form, one after another.
std::vector<uint8_t> rows_of(const unsigned char* data, int width, int height, int stride, const PngForm& l) {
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
      if (l.colour_type == kPalette) {
        if (c != last) {
          last = c;
          last_index = index_of[numbers.find_or_add(c)];
        }
        *to++ = last_index;
      } else if (l.colour_type == kGrey) {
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

}  // namespace

bool encode_png(const unsigned char* data, int width, int height, int stride, int dpi, std::string& png,
                std::string& error) {
  try {
    PngForm form = layout_of(data, width, height, stride);
    form.width = width;
    form.height = height;
    form.dpi = dpi;
    return write_png_stream(rows_of(data, width, height, stride, form), form, png, error);
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return false;
  }
}

}  // namespace device
