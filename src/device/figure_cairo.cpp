// PDF and PNG figures through cairo, and the text metrics every figure format uses (so the
// SVG's crop is the same as the PDF's). Cairo's time for one stroke grows faster than its
// length, so long polylines and marker runs are stroked in pieces.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string_view>
#include <memory>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

#include "device/figure.h"
#include "device/figure_marker_shape.h"
#include "device/figure_marker_stacks.h"
#include "device/figure_png.h"
#include "device/figure_reduce.h"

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
  // `pixels`: where an image's pixels lie when markers are stamped (PNG), else none.
  Painter(cairo_t* cr, const Box& crop, std::optional<DotGrid> pixels = std::nullopt)
      : cr_(cr), crop_(crop), pixels_(pixels) {}

  void paint(const Figure& f) {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    for (const Item& item : f.items) {
      cairo_save(cr_);
      clip(f, item);
      if (auto* s = std::get_if<Stroke>(&item)) stroke(*s);
      else if (auto* m = std::get_if<Markers>(&item)) markers_and_stacks(*m);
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
    clip_ = c < 0 ? kNoBox : f.clips[static_cast<size_t>(c)];
    if (c < 0) return;
    const Box& b = clip_;
    cairo_rectangle(cr_, X(b.x0), Y(b.y1), b.x1 - b.x0, b.y1 - b.y0);
    cairo_clip(cr_);
  }

  // Whether the pixels `reach` either side of pixel (column, row) take in an edge of the
  // clip that cuts through a pixel. There the clip's coverage applies to each stamp, and
  // a mask made for k stamps would not darken as the k stamps do.
  bool on_soft_clip_edge(double column, double row, int reach) const {
    if (clip_.empty()) return false;
    auto soft_edge_within = [reach](double edge, double at) {
      return edge != std::floor(edge) && edge > at - reach - 1 && edge < at + reach + 2;
    };
    return soft_edge_within(pixels_->column(clip_.x0), column) || soft_edge_within(pixels_->column(clip_.x1), column) ||
           soft_edge_within(pixels_->row(clip_.y1), row) || soft_edge_within(pixels_->row(clip_.y0), row);
  }

  void stroke(const Stroke& s) {
    set_colour(cr_, s.colour);
    cairo_set_line_width(cr_, s.width);
    const bool on_pixels = pixels_ && level_and_upright(s);
    if (on_pixels) set_pixel_dash(s);
    else set_dash(cr_, s.style, s.width);
    const size_t n = s.xy.size() / 2;
    auto to = [&](size_t k, void (*go)(cairo_t*, double, double)) {
      double x = X(s.xy[2 * k]), y = Y(s.xy[2 * k + 1]);
      if (on_pixels) {
        // Across a piece as its width says; along it to a pixel's edge, so that dashes
        // start and end on edges.
        auto across = [&](size_t c) {
          return (k > 0 && s.xy[2 * k + c] == s.xy[2 * (k - 1) + c]) ||
                 (k + 1 < n && s.xy[2 * k + c] == s.xy[2 * (k + 1) + c]);
        };
        x = on_pixel(x, across(0) ? s.width : 0);
        y = on_pixel(y, across(1) ? s.width : 0);
      }
      go(cr_, x, y);
    };
    to(0, cairo_move_to);
    if (n == 1) to(0, cairo_line_to);
    for (size_t k = 1; k < n; ++k) {
      to(k, cairo_line_to);
      if (k % kPiece == 0 && k + 1 < n) {
        cairo_stroke(cr_);
        to(k, cairo_move_to);
      }
    }
    cairo_stroke(cr_);
  }

  // On an image, a line of only level and upright pieces (the frame, the grid, the ticks)
  // is laid on the pixels: centred on a pixel when its width rounds to an odd number of
  // them, else between two, with dashes whole pixels long. It is then crisp, one pixel of
  // its grey wide instead of two of half that, and a dotted grid repeats exactly, which the
  // PNG's compression takes in few bytes.
  static bool level_and_upright(const Stroke& s) {
    for (size_t k = 2; k + 1 < s.xy.size(); k += 2)
      if (s.xy[k] != s.xy[k - 2] && s.xy[k + 1] != s.xy[k - 1]) return false;
    return true;
  }
  // A surface coordinate (page points from the crop box) moved onto the pixels: for a
  // line `width` wide across it, else (width 0) to the nearest edge.
  double on_pixel(double v, double width) const {
    const double size = pixels_->size, at = v / size;
    const bool odd = width > 0 && std::max(1L, std::lround(width / size)) % 2 == 1;
    return (odd ? std::floor(at) + 0.5 : std::round(at)) * size;
  }
  void set_pixel_dash(const Stroke& s) {
    std::vector<double> dash = dash_pattern(s.style, s.width);
    for (double& d : dash) d = std::max(1.0, std::round(d / pixels_->size)) * pixels_->size;
    cairo_set_dash(cr_, dash.data(), static_cast<int>(dash.size()), 0);
  }

  void markers(const Markers& m) {
    set_colour(cr_, m.colour);
    cairo_set_line_width(cr_, m.width);
    cairo_set_dash(cr_, nullptr, 0, 0);
    const double s = m.size;
    const size_t n = m.xy.size() / 2;
    for (size_t k = 0; k < n; ++k) {
      marker(cr_, m.shape, X(m.xy[2 * k]), Y(m.xy[2 * k + 1]), s);
      if ((k + 1) % kPiece == 0) cairo_stroke(cr_);
    }
    cairo_stroke(cr_);
  }

  // Stacks first: stamping markers leaves the surface in pixels.
  void markers_and_stacks(const Markers& m) {
    stacks(m);
    if (pixels_) stamped(m);
    else markers(m);
  }

  // Stacks of markers as the ink they make, filled with the winding rule: a hole goes
  // the other way round, so stacks that overlap ink their union.
  void stacks(const Markers& m) {
    if (m.stacks.empty()) return;
    set_colour(cr_, m.colour);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    InkPiece ink[2];
    for (size_t k = 0; 4 * k + 3 < m.stacks.size(); ++k) {
      for (int i = 0, n = stack_ink(m, k, ink); i < n; ++i) {
        cairo_move_to(cr_, X(ink[i].x[0]), Y(ink[i].y[0]));
        for (int c = 1; c < ink[i].corners; ++c) cairo_line_to(cr_, X(ink[i].x[c]), Y(ink[i].y[c]));
        cairo_close_path(cr_);
      }
      if ((k + 1) % kPiece == 0) cairo_fill(cr_);
    }
    cairo_fill(cr_);
  }

  // A marker on an image: drawn once into a small mask, which is then stamped with its
  // centre on the centre of the pixel each marker falls in (the pixel that keeps one
  // marker of many), instead of stroking the shape again for every point. A marker that
  // stands for k stamped on one spot gets the mask those k would leave: its soft edges
  // darkened as k coverings of them darken them.
  void stamped(const Markers& m) {
    const double scale = 1 / pixels_->size;
    const double reach = marker_reach(m) * scale;
    const int r = static_cast<int>(std::ceil(reach)) + 1, side = 2 * r + 1;
    Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, side, side));
    {
      Context mc(cairo_create(mask.get()));
      cairo_translate(mc.get(), r + 0.5, r + 0.5);
      cairo_scale(mc.get(), scale, scale);
      cairo_set_line_cap(mc.get(), CAIRO_LINE_CAP_BUTT);
      cairo_set_line_join(mc.get(), CAIRO_LINE_JOIN_MITER);
      cairo_set_line_width(mc.get(), m.width);
      marker(mc.get(), m.shape, 0, 0, m.size);
      cairo_stroke(mc.get());
    }
    cairo_surface_flush(mask.get());
    std::unordered_map<uint32_t, Surface> repeated;
    auto mask_for = [&](size_t k) -> cairo_surface_t* {
      const uint32_t times = k < m.repeats.size() ? m.repeats[k] : 1;
      if (times <= 1) return mask.get();
      Surface& s = repeated[times];
      if (!s) s = covered_again(mask.get(), times);
      return s.get();
    };
    set_colour(cr_, m.colour);
    cairo_identity_matrix(cr_);  // the clip stays where it was set
    for (size_t k = 0; 2 * k + 1 < m.xy.size(); ++k) {
      // The pixel as the reduction reckons it, to the last bit.
      const double column = std::floor(pixels_->column(m.xy[2 * k])), row = std::floor(pixels_->row(m.xy[2 * k + 1]));
      if (k < m.repeats.size() && m.repeats[k] > 1 && on_soft_clip_edge(column, row, r)) {
        // Stamped again as often as it was drawn, up to where more stamps change nothing
        // an eye or the image's 8 bits can tell.
        for (uint32_t again = std::min<uint32_t>(m.repeats[k], kMostStamps); again > 0; --again)
          cairo_mask_surface(cr_, mask.get(), column - r, row - r);
        continue;
      }
      cairo_mask_surface(cr_, mask_for(k), column - r, row - r);
    }
  }

  // An A8 mask as `times` of it laid on one another leave it: coverage a becomes
  // 1 - (1 - a)^times.
  static Surface covered_again(cairo_surface_t* mask, uint32_t times) {
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    const int from_stride = cairo_image_surface_get_stride(mask), to_stride = cairo_image_surface_get_stride(out.get());
    const unsigned char* from = cairo_image_surface_get_data(mask);
    unsigned char* to = cairo_image_surface_get_data(out.get());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double a = from[y * from_stride + x] / 255.0;
        to[y * to_stride + x] = static_cast<unsigned char>(std::lround(255 * (1 - std::pow(1 - a, times))));
      }
    cairo_surface_mark_dirty(out.get());
    return out;
  }

  // A marker's lines from its first point on, each piece relative to the one before, as
  // the PostScript page's marker procedures draw them (y pointing down here).
  void marker(cairo_t* cr, int32_t shape, double x, double y, double s) {
    const MarkerShape& m = marker_shape(shape);
    for (int l = 0; l < m.lines; ++l) {
      const MarkerLine& line = m.line[l];
      cairo_move_to(cr, x + line.at[0].x * s, y + line.at[0].y * s);
      for (int k = 1; k < line.count; ++k)
        cairo_rel_line_to(cr, (line.at[k].x - line.at[k - 1].x) * s, (line.at[k].y - line.at[k - 1].y) * s);
      if (line.closed) cairo_close_path(cr);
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
  static constexpr uint32_t kMostStamps = 64;
  Box crop_;
  std::optional<DotGrid> pixels_;
  Box clip_ = kNoBox;  // of the item being drawn
};

// Cairo's output callback: the bytes to the sink given as the closure.
cairo_status_t to_sink(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<platform::ByteSink*>(closure);
  const bool ok = out->write(std::string_view(reinterpret_cast<const char*>(data), length));
  return ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// What went wrong: the sink's own reason for a write that failed, else cairo's.
std::string failure(cairo_status_t status, const platform::ByteSink& out) {
  if (status == CAIRO_STATUS_WRITE_ERROR && !out.error().empty()) return out.error();
  return cairo_status_to_string(status);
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

namespace {

TextMetrics measured(cairo_t* cr, std::string_view utf8, double size) {
  set_font(cr, size);
  std::string text(utf8);
  cairo_text_extents_t te{};
  cairo_text_extents(cr, text.c_str(), &te);
  cairo_font_extents_t fe{};
  cairo_font_extents(cr, &fe);
  return {te.x_advance, fe.ascent, fe.descent};
}

}  // namespace

TextMetrics figure_text_metrics(std::string_view utf8, double size) {
  static thread_local Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  static thread_local Context cr = [] {
    Context c(cairo_create(surface.get()));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(c.get(), options);
    cairo_font_options_destroy(options);
    return c;
  }();
  return measured(cr.get(), utf8, size);
}

TextMetrics measure_text(std::string_view utf8, double size) {
  static thread_local Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  static thread_local Context cr(cairo_create(surface.get()));
  return measured(cr.get(), utf8, size);
}

bool write_pdf(const Figure& figure, platform::ByteSink& out, std::string& error) {
  Box crop = crop_box(figure);
  Surface surface(cairo_pdf_surface_create_for_stream(to_sink, &out, crop.x1 - crop.x0, crop.y1 - crop.y0));
  {
    Context cr(cairo_create(surface.get()));
    Painter(cr.get(), crop).paint(figure);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_status(cr.get()));
      return false;
    }
  }
  if (finished(surface.get(), error)) return true;
  error = failure(cairo_surface_status(surface.get()), out);
  return false;
}

bool write_png(const Figure& figure, platform::ByteSink& out, int dpi, std::string& error) {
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
    Painter(cr.get(), crop, dot_grid(figure, png_dot(dpi))).paint(figure);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      error = cairo_status_to_string(cairo_status(cr.get()));
      return false;
    }
  }
  cairo_surface_flush(surface.get());
  std::string png;
  if (!encode_png(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_width(surface.get()),
                  cairo_image_surface_get_height(surface.get()), cairo_image_surface_get_stride(surface.get()), dpi,
                  png, error))
    return false;
  if (out.write(png)) return true;
  error = out.error().empty() ? "cannot write the file" : out.error();
  return false;
}

}  // namespace device
