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
  // False once the sink has failed.
  bool finish() {
    flush();
    return ok_;
  }

 private:
  static constexpr size_t kCapacity = size_t{1} << 20;
  void flush() {
    if (size_ > 0 && ok_) ok_ = sink_.write(std::string_view(data_.get(), size_));
    size_ = 0;
  }
  platform::ByteSink& sink_;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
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

  void stroke(const Stroke& s) {
    out_ += "<path";
    paint_attrs(s.colour, s.width, s.clip);
    std::vector<double> dash = dash_pattern(s.style, s.width);
    if (!dash.empty()) {
      out_ += " stroke-dasharray=\"";
      for (size_t i = 0; i < dash.size(); ++i) {
        if (i > 0) out_ += ' ';
        num(dash[i]);
      }
      out_ += '"';
    }
    out_ += " d=\"M";
    for (size_t i = 0; i + 1 < s.xy.size(); i += 2) {
      char* p = out_.room(2 * kNumberRoom + 2);
      if (i == 2) *p++ = 'L';
      else if (i > 0) *p++ = ' ';
      p = fixed2(p, X(s.xy[i]));
      *p++ = ' ';
      out_.done(fixed2(p, Y(s.xy[i + 1])));
    }
    if (s.xy.size() == 2) out_ += "h0";
    out_ += "\"/>\n";
  }

  // The PostScript page's marker procedures as path pieces (y down): a move to the
  // marker's first corner, then the same relative pieces for every marker, written once.
  struct MarkerPath {
    double dx = 0, dy = 0;  // from the marker's point to where its piece starts
    std::string rest;       // the piece after its move
  };
  MarkerPath marker_path(int32_t shape, double s) {
    MarkerPath m;
    auto rel = [&](double dx, double dy, char cmd) {
      m.rest += cmd;
      char buf[2 * kNumberRoom + 1];
      char* p = fixed2(buf, dx);
      *p++ = ' ';
      p = fixed2(p, dy);
      m.rest.append(buf, p);
    };
    auto number = [&](char cmd, double v) {
      m.rest += cmd;
      char buf[kNumberRoom];
      m.rest.append(buf, fixed2(buf, v));
    };
    switch (shape) {
      case 2:
        m = {-3 * s, 2 * s, {}};
        rel(6 * s, 0, 'l');
        rel(-3 * s, -6 * s, 'l');
        m.rest += 'z';
        break;
      case 3:
        m = {-3 * s, 3 * s, {}};
        rel(6 * s, -6 * s, 'l');
        rel(-6 * s, 0, 'm');
        rel(6 * s, 6 * s, 'l');
        break;
      case 4:  // sides as h and v: a box costs a third fewer bytes, and dense curves draw thousands
        m = {-3 * s, -3 * s, {}};
        number('h', 6 * s);
        number('v', 6 * s);
        number('h', -6 * s);
        m.rest += 'z';
        break;
      case 5: {
        double r = 3 * 1.4142135623730951 * s;
        m = {0, r, {}};
        rel(r, -r, 'l');
        rel(-r, -r, 'l');
        rel(-r, r, 'l');
        m.rest += 'z';
        break;
      }
      default:
        m = {-3 * s, 0, {}};
        rel(6 * s, 0, 'l');
        rel(-3 * s, -3 * s, 'm');
        rel(0, 6 * s, 'l');
        break;
    }
    return m;
  }

  // Markers go in paths of at most kMarkersPerPath: one path of a dense curve's markers
  // held 10 MB in one attribute, past what libxml2-based readers (rsvg) take.
  static constexpr size_t kMarkersPerPath = 4096;

  // Piece k of a long run (a marker, a stack) goes in the path open, or, every
  // kMarkersPerPath pieces, closes it and opens the next with `attributes`.
  template <typename Attributes>
  void path_for_piece(size_t k, Attributes attributes) {
    if (k % kMarkersPerPath != 0) return;
    if (k > 0) out_ += "\"/>\n";
    out_ += "<path";
    attributes();
    out_ += " d=\"";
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

  // Stacks of markers as the ink they make, in paths of at most kMarkersPerPath stacks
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
