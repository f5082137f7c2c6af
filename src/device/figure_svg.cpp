// SVG figures, written directly: the same geometry as the cairo formats, with every line
// of text a <text> element in the Times-metric font so it can be searched and edited.
// Numbers have two decimals at most, written without the C locale; the file goes to its
// sink in blocks as it is written, never held whole.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "device/figure.h"
#include "device/figure_marker_shape.h"
#include "device/figure_marker_stacks.h"
#include "device/svg_number.h"

namespace device {

namespace {

// The file's bytes gathered in a block and handed to the sink a block at a time.
class Blocks {
 public:
  explicit Blocks(platform::ByteSink& sink) : sink_(sink), data_(new char[kCapacity]) {}
  // Room for `n` bytes (at most half the block) at the end, where the caller writes
  // them and then says where it stopped (done()).
  char* room(size_t n) {
    if (size_ + n > kCapacity) flush();
    return data_.get() + size_;
  }
  void done(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }
  void put(char c) { *room(1) = c, ++size_; }
  void put(std::string_view s) {
    if (s.size() > kCapacity / 2) {
      flush();
      if (ok_) ok_ = sink_.write(s);
      flushed_ += s.size();
      return;
    }
    std::memcpy(room(s.size()), s.data(), s.size());
    size_ += s.size();
  }
  Blocks& operator+=(char c) {
    put(c);
    return *this;
  }
  Blocks& operator+=(std::string_view text) {
    put(text);
    return *this;
  }
  void number(double v) { done(fixed2(room(kNumberRoom), v)); }
  // Bytes written so far, handed on or not.
  size_t written() const { return flushed_ + size_; }
  // False once the sink has failed.
  bool finish() {
    flush();
    return ok_;
  }

 private:
  static constexpr size_t kCapacity = size_t{1} << 20;
  void flush() {
    if (size_ > 0 && ok_) ok_ = sink_.write(std::string_view(data_.get(), size_));
    flushed_ += size_;
    size_ = 0;
  }
  platform::ByteSink& sink_;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0, flushed_ = 0;
  bool ok_ = true;
};

class SvgWriter {
 public:
  SvgWriter(const Figure& f, Blocks& out) : f_(f), out_(out), crop_(crop_box(f)) {}

  void write() {
    const double w = crop_.x1 - crop_.x0, h = crop_.y1 - crop_.y0;
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    num(w);
    out_ += "pt\" height=\"";
    num(h);
    out_ += "pt\" viewBox=\"0 0 ";
    num(w);
    out_ += ' ';
    num(h);
    out_ += "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    if (!f_.clips.empty()) {
      out_ += "<defs>\n";
      for (size_t i = 0; i < f_.clips.size(); ++i) {
        const Box& b = f_.clips[i];
        out_ += "<clipPath id=\"grid" + std::to_string(i) + "\"><rect x=\"";
        num(X(b.x0));
        out_ += "\" y=\"";
        num(Y(b.y1));
        out_ += "\" width=\"";
        num(b.x1 - b.x0);
        out_ += "\" height=\"";
        num(b.y1 - b.y0);
        out_ += "\"/></clipPath>\n";
      }
      out_ += "</defs>\n";
    }
    out_ += "<g fill=\"none\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\">\n";
    for (const Item& item : f_.items) {
      if (auto* s = std::get_if<Stroke>(&item)) {
        stroke(*s);
      } else if (auto* m = std::get_if<Markers>(&item)) {
        markers(*m);
        stacks(*m);
      } else {
        text(std::get<Label>(item));
      }
    }
    out_ += "</g>\n</svg>\n";
  }

 private:
  double X(double x) const { return x - crop_.x0; }
  double Y(double y) const { return crop_.y1 - y; }

  void num(double v) { out_.number(v); }

  void colour(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    out_ += buf;
  }

  void paint_attrs(Rgb c, float width, int32_t clip) {
    out_ += " stroke=\"";
    colour(c);
    out_ += "\" stroke-width=\"";
    num(width);
    out_ += '"';
    clip_attr(clip);
  }
  void clip_attr(int32_t clip) {
    if (clip >= 0) out_ += " clip-path=\"url(#grid" + std::to_string(clip) + ")\"";
  }

  // A polyline in paths of about kPathBytes each. A path after the first starts again
  // one point back, so that it draws the join its predecessor ended at, and its dashes
  // go on from where the polyline's length so far left them: the pieces ink what the
  // whole would.
  void stroke(const Stroke& s) {
    const std::vector<double> dash = dash_pattern(s.style, s.width);
    const size_t n = s.xy.size() / 2;
    if (n == 0) return;
    size_t first = 0;
    double dashed_before = 0;  // the polyline's length up to `first`, as written
    for (;;) {
      open_stroke_path(s, dash, dashed_before);
      size_t last = first;
      stroke_point(s, first, 'M');
      while (last + 1 < n) {
        ++last;
        stroke_point(s, last, last == first + 1 ? 'L' : ' ');
        if (last + 1 < n && last >= first + 2 && out_.written() - path_start_ >= kPathBytes) break;
      }
      if (n == 1) out_ += "h0";
      out_ += "\"/>\n";
      if (last + 1 >= n) return;
      if (!dash.empty())
        for (size_t k = first; k + 1 < last; ++k) dashed_before += written_length(s, k);
      first = last - 1;
    }
  }
  void open_stroke_path(const Stroke& s, const std::vector<double>& dash, double offset) {
    out_ += "<path";
    paint_attrs(s.colour, s.width, s.clip);
    if (!dash.empty()) {
      out_ += " stroke-dasharray=\"";
      for (size_t i = 0; i < dash.size(); ++i) {
        if (i > 0) out_ += ' ';
        num(dash[i]);
      }
      out_ += '"';
      if (offset > 0) {
        out_ += " stroke-dashoffset=\"";
        num(offset);
        out_ += '"';
      }
    }
    out_ += " d=\"";
    path_start_ = out_.written();
  }
  void stroke_point(const Stroke& s, size_t k, char before) {
    char* p = out_.room(2 * kNumberRoom + 2);
    *p++ = before;
    p = fixed2(p, X(s.xy[2 * k]));
    *p++ = ' ';
    out_.done(fixed2(p, Y(s.xy[2 * k + 1])));
  }
  // The length from point k to the next, between the points as the file holds them.
  double written_length(const Stroke& s, size_t k) const {
    auto file = [](double v) {
      char buf[kNumberRoom];
      double written = 0;
      std::from_chars(buf, fixed2(buf, v), written);
      return written;
    };
    return std::hypot(file(X(s.xy[2 * k + 2])) - file(X(s.xy[2 * k])),
                      file(Y(s.xy[2 * k + 3])) - file(Y(s.xy[2 * k + 1])));
  }

  // The PostScript page's marker procedures as path pieces (y down): a move to the
  // marker's first corner, then the same relative pieces for every marker, written once.
  struct MarkerPath {
    double dx = 0, dy = 0;  // from the marker's point to where its piece starts
    std::string rest;       // the piece after its move
  };
  MarkerPath marker_path(int32_t shape, double s) {
    const MarkerShape& shape_lines = marker_shape(shape);
    const MarkerPoint first = shape_lines.line[0].at[0];
    MarkerPath m{first.x * s, first.y * s, {}};
    auto number = [&](char cmd, double v) {
      m.rest += cmd;
      char buf[kNumberRoom];
      m.rest.append(buf, fixed2(buf, v));
    };
    // A level side as h and an upright one as v: a box costs a third fewer bytes, and
    // dense curves draw thousands.
    auto piece = [&](MarkerPoint from, MarkerPoint to, char cmd) {
      const double dx = (to.x - from.x) * s, dy = (to.y - from.y) * s;
      if (cmd == 'l' && dy == 0) return number('h', dx);
      if (cmd == 'l' && dx == 0) return number('v', dy);
      m.rest += cmd;
      char buf[2 * kNumberRoom + 1];
      char* p = fixed2(buf, dx);
      *p++ = ' ';
      p = fixed2(p, dy);
      m.rest.append(buf, p);
    };
    MarkerPoint at = first;
    for (int l = 0; l < shape_lines.lines; ++l) {
      const MarkerLine& line = shape_lines.line[l];
      if (l > 0) piece(at, line.at[0], 'm');
      for (int k = 1; k < line.count; ++k) piece(line.at[k - 1], line.at[k], 'l');
      at = line.at[line.count - 1];
      if (line.closed) {
        m.rest += 'z';
        at = line.at[0];  // where a closed piece ends
      }
    }
    return m;
  }

  // A path's data is kept to about this many bytes: libxml2, which rsvg and the desktop's
  // image viewers read SVG with, gives up on a file past its first 10 MB when an
  // attribute there runs longer than about 64 KB.
  static constexpr size_t kPathBytes = size_t{32} << 10;

  // Piece k of a long run (a marker, a stack) goes in the path open, or, once that holds
  // kPathBytes, closes it and opens the next with `attributes`.
  template <typename Attributes>
  void path_for_piece(size_t k, Attributes attributes) {
    if (k > 0 && out_.written() - path_start_ < kPathBytes) return;
    if (k > 0) out_ += "\"/>\n";
    out_ += "<path";
    attributes();
    out_ += " d=\"";
    path_start_ = out_.written();
  }

  void markers(const Markers& m) {
    const MarkerPath piece = marker_path(m.shape, m.size);
    const size_t room = 2 * kNumberRoom + 2 + piece.rest.size();
    for (size_t i = 0; i + 1 < m.xy.size(); i += 2) {
      path_for_piece(i / 2, [&] { paint_attrs(m.colour, m.width, m.clip); });
      char* p = out_.room(room);
      *p++ = 'M';
      p = fixed2(p, X(m.xy[i]) + piece.dx);
      *p++ = ' ';
      p = fixed2(p, Y(m.xy[i + 1]) + piece.dy);
      std::memcpy(p, piece.rest.data(), piece.rest.size());
      out_.done(p + piece.rest.size());
    }
    if (m.xy.size() >= 2) out_ += "\"/>\n";
  }

  // Stacks of markers as the ink they make, in paths of about kPathBytes
  // filled with the (default) nonzero rule: a hole goes the other way round.
  void stacks(const Markers& m) {
    InkPiece ink[2];
    const size_t n = m.stacks.size() / 4;
    for (size_t k = 0; k < n; ++k) {
      path_for_piece(k, [&] {
        out_ += " fill=\"";
        colour(m.colour);
        out_ += "\" stroke=\"none\"";
        clip_attr(m.clip);
      });
      for (int i = 0, count = stack_ink(m, k, ink); i < count; ++i) ink_piece(ink[i]);
    }
    if (n > 0) out_ += "\"/>\n";
  }
  // A piece's level and upright sides as H and V, the others as L.
  void ink_piece(const InkPiece& piece) {
    char* p = out_.room(InkPiece::kMostCorners * (2 * kNumberRoom + 2) + 2);
    *p++ = 'M';
    p = fixed2(p, X(piece.x[0]));
    *p++ = ' ';
    p = fixed2(p, Y(piece.y[0]));
    for (int c = 1; c < piece.corners; ++c) {
      if (piece.y[c] == piece.y[c - 1]) {
        *p++ = 'H';
        p = fixed2(p, X(piece.x[c]));
      } else if (piece.x[c] == piece.x[c - 1]) {
        *p++ = 'V';
        p = fixed2(p, Y(piece.y[c]));
      } else {
        *p++ = 'L';
        p = fixed2(p, X(piece.x[c]));
        *p++ = ' ';
        p = fixed2(p, Y(piece.y[c]));
      }
    }
    *p++ = 'z';
    out_.done(p);
  }

  void text(const Label& t) {
    static constexpr const char* kAnchor[] = {"", "start", "middle", "end"};
    out_ += "<text x=\"";
    num(X(t.x));
    out_ += "\" y=\"";
    num(Y(t.y));
    out_ += "\" font-family=\"";
    out_ += kSvgFontFamily;
    out_ += "\" font-size=\"";
    num(t.size);
    out_ += "\" fill=\"";
    colour(t.colour);
    out_ += "\" stroke=\"none\" text-anchor=\"";
    out_ += kAnchor[t.h];
    out_ += "\" xml:space=\"preserve\"";
    if (t.angle != 0.0f) {
      out_ += " transform=\"rotate(";
      num(-t.angle);
      out_ += ' ';
      num(X(t.x));
      out_ += ' ';
      num(Y(t.y));
      out_ += ")\"";
    }
    out_ += '>';
    for (char c : t.utf8) {
      switch (c) {
        case '<': out_ += "&lt;"; break;
        case '>': out_ += "&gt;"; break;
        case '&': out_ += "&amp;"; break;
        default: out_ += c;
      }
    }
    out_ += "</text>\n";
  }

  const Figure& f_;
  Blocks& out_;
  Box crop_;
  size_t path_start_ = 0;  // where the open path's data began
};

}  // namespace

bool write_svg(const Figure& figure, platform::ByteSink& out, std::string& error) {
  Blocks blocks(out);
  SvgWriter(figure, blocks).write();
  if (blocks.finish()) return true;
  error = out.error();
  return false;
}

}  // namespace device
