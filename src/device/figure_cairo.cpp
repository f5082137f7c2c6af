// PDF and PNG figures through cairo, and the text metrics every figure format uses (so the
// SVG's crop is the same as the PDF's). Cairo's time for one stroke grows faster than its
// length, so long polylines and marker runs are stroked in pieces.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <memory>
#include <numbers>
#include <vector>

#include "device/figure.h"

namespace device {

namespace {

constexpr size_t kPiece = 1000;  // points or markers per stroke

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Context = std::unique_ptr<cairo_t, CairoDeleter>;
using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter>;

void set_font(cairo_t* cr, double size) {
  cairo_select_font_face(cr, std::string(kFigureFont).c_str(), CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

void set_colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void set_dash(cairo_t* cr, int32_t style, double width) {
  std::vector<double> dash = dash_pattern(style, width);
  cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), 0);
}

// Draws page points on a surface whose origin is the crop box's top left corner.
class Painter {
 public:
  Painter(cairo_t* cr, const Box& crop) : cr_(cr), crop_(crop) {}

  void paint(const Figure& f) {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    for (const Item& item : f.items) {
      cairo_save(cr_);
      clip(f, item);
      if (auto* s = std::get_if<Stroke>(&item)) stroke(*s);
      else if (auto* m = std::get_if<Markers>(&item)) markers(*m);
      else text(std::get<Label>(item));
      cairo_restore(cr_);
    }
  }

 private:
  double X(double x) const { return x - crop_.x0; }
  double Y(double y) const { return crop_.y1 - y; }

  void clip(const Figure& f, const Item& item) {
    int32_t c = std::visit([](const auto& i) {
      if constexpr (std::is_same_v<std::decay_t<decltype(i)>, Label>) return -1;
      else return i.clip;
    }, item);
    if (c < 0) return;
    const Box& b = f.clips[static_cast<size_t>(c)];
    cairo_rectangle(cr_, X(b.x0), Y(b.y1), b.x1 - b.x0, b.y1 - b.y0);
    cairo_clip(cr_);
  }

  void stroke(const Stroke& s) {
    set_colour(cr_, s.colour);
    cairo_set_line_width(cr_, s.width);
    set_dash(cr_, s.style, s.width);
    const size_t n = s.xy.size() / 2;
    cairo_move_to(cr_, X(s.xy[0]), Y(s.xy[1]));
    if (n == 1) cairo_line_to(cr_, X(s.xy[0]), Y(s.xy[1]));
    for (size_t k = 1; k < n; ++k) {
      cairo_line_to(cr_, X(s.xy[2 * k]), Y(s.xy[2 * k + 1]));
      if (k % kPiece == 0 && k + 1 < n) {
        cairo_stroke(cr_);
        cairo_move_to(cr_, X(s.xy[2 * k]), Y(s.xy[2 * k + 1]));
      }
    }
    cairo_stroke(cr_);
  }

  void markers(const Markers& m) {
    set_colour(cr_, m.colour);
    cairo_set_line_width(cr_, m.width);
    cairo_set_dash(cr_, nullptr, 0, 0);
    const double s = m.size;
    const size_t n = m.xy.size() / 2;
    for (size_t k = 0; k < n; ++k) {
      marker(m.shape, X(m.xy[2 * k]), Y(m.xy[2 * k + 1]), s);
      if ((k + 1) % kPiece == 0) cairo_stroke(cr_);
    }
    cairo_stroke(cr_);
  }

  // The PostScript page's marker procedures, y pointing down here.
  void marker(int32_t shape, double x, double y, double s) {
    cairo_t* cr = cr_;
    switch (shape) {
      case 2:  // triangle
        cairo_move_to(cr, x - 3 * s, y + 2 * s);
        cairo_rel_line_to(cr, 6 * s, 0);
        cairo_rel_line_to(cr, -3 * s, -6 * s);
        cairo_close_path(cr);
        break;
      case 3:  // X
        cairo_move_to(cr, x - 3 * s, y + 3 * s);
        cairo_rel_line_to(cr, 6 * s, -6 * s);
        cairo_move_to(cr, x - 3 * s, y - 3 * s);
        cairo_rel_line_to(cr, 6 * s, 6 * s);
        break;
      case 4:  // box
        cairo_rectangle(cr, x - 3 * s, y - 3 * s, 6 * s, 6 * s);
        break;
      case 5: {  // diamond: the box turned by 45 degrees
        double r = 3 * std::numbers::sqrt2 * s;
        cairo_move_to(cr, x, y + r);
        cairo_line_to(cr, x + r, y);
        cairo_line_to(cr, x, y - r);
        cairo_line_to(cr, x - r, y);
        cairo_close_path(cr);
        break;
      }
      default:  // plus
        cairo_move_to(cr, x - 3 * s, y);
        cairo_rel_line_to(cr, 6 * s, 0);
        cairo_move_to(cr, x, y - 3 * s);
        cairo_rel_line_to(cr, 0, 6 * s);
        break;
    }
  }

  void text(const Label& t) {
    set_colour(cr_, t.colour);
    set_font(cr_, t.size);
    cairo_move_to(cr_, X(t.x), Y(t.y));
    cairo_rotate(cr_, -t.angle * std::numbers::pi / 180.0);
    double start = t.h == 1 ? 0.0 : t.h == 2 ? -t.advance / 2.0 : -t.advance;
    cairo_rel_move_to(cr_, start, 0);
    cairo_show_text(cr_, t.utf8.c_str());
  }

  cairo_t* cr_;
  Box crop_;
};

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The CRC-32 that PNG chunks end with (over the chunk's type and data).
uint32_t crc32_of(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

bool finished(cairo_surface_t* surface, std::string& error) {
  cairo_surface_flush(surface);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}

}  // namespace

TextMetrics measure_text(std::string_view utf8, double size) {
  static thread_local Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  static thread_local Context cr(cairo_create(surface.get()));
  set_font(cr.get(), size);
  std::string text(utf8);
  cairo_text_extents_t te{};
  cairo_text_extents(cr.get(), text.c_str(), &te);
  cairo_font_extents_t fe{};
  cairo_font_extents(cr.get(), &fe);
  return {te.x_advance, fe.ascent, fe.descent};
}

bool write_pdf(const Figure& figure, const std::string& path, std::string& error) {
  Box crop = crop_box(figure);
  Surface surface(cairo_pdf_surface_create(path.c_str(), crop.x1 - crop.x0, crop.y1 - crop.y0));
  {
    Context cr(cairo_create(surface.get()));
    Painter(cr.get(), crop).paint(figure);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_status(cr.get()));
      return false;
    }
  }
  return finished(surface.get(), error);
}

bool write_png(const Figure& figure, const std::string& path, int dpi, std::string& error) {
  Box crop = crop_box(figure);
  const double scale = dpi / 72.0;
  const double w = std::ceil((crop.x1 - crop.x0) * scale), h = std::ceil((crop.y1 - crop.y0) * scale);
  if (!(w >= 1 && h >= 1 && w <= 32767 && h <= 32767)) {
    error = "the figure is too large for a PNG at " + std::to_string(dpi) + " dots per inch";
    return false;
  }
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h)));
  {
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    Painter(cr.get(), crop).paint(figure);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_status(cr.get()));
      return false;
    }
  }
  cairo_surface_flush(surface.get());
  std::string png;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), append_bytes, &png);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  png = png_with_resolution(std::move(png), dpi);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(png.data(), static_cast<std::streamsize>(png.size()));
  if (file) file.close();
  if (file) return true;
  error = "cannot write the file";
  return false;
}

std::string png_with_resolution(std::string png, int dpi) {
  // The chunk goes after IHDR: 8 bytes of signature, then IHDR's length, type, 13 bytes
  // of data and its CRC.
  constexpr size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;
  if (png.size() < kAfterHeader || png.compare(12, 4, "IHDR") != 0 || dpi <= 0) return png;
  const auto per_metre = static_cast<uint32_t>(std::lround(dpi / 0.0254));
  std::string chunk;
  auto put32 = [&chunk](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((v >> shift) & 0xFF);
  };
  put32(9);
  chunk += "pHYs";
  put32(per_metre);
  put32(per_metre);
  chunk += '\x01';  // the unit is the metre
  put32(crc32_of(std::string_view(chunk).substr(4)));
  png.insert(kAfterHeader, chunk);
  return png;
}

}  // namespace device
