// SVG figures, written directly: the same geometry as the cairo formats, with every line
// of text a <text> element in the Times-metric font so it can be searched and edited.
// Numbers go through std::to_chars, never the C locale.
#include <charconv>
#include <cstdio>
#include <vector>

#include "device/figure.h"

namespace device {

namespace {

class SvgWriter {
 public:
  SvgWriter(const Figure& f, std::string& out) : f_(f), out_(out), crop_(crop_box(f)) {}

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
      if (auto* s = std::get_if<Stroke>(&item)) stroke(*s);
      else if (auto* m = std::get_if<Markers>(&item)) markers(*m);
      else text(std::get<Label>(item));
    }
    out_ += "</g>\n</svg>\n";
  }

 private:
  double X(double x) const { return x - crop_.x0; }
  double Y(double y) const { return crop_.y1 - y; }

  void num(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    // Trailing zeros only make the file longer.
    char* end = r.ptr;
    while (end > buf && end[-1] == '0') --end;
    if (end > buf && end[-1] == '.') --end;
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {  // "-0.00" reads as 0
      out_ += '0';
      return;
    }
    out_.append(buf, end);
  }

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
      if (i == 2) out_ += 'L';
      else if (i > 0) out_ += ' ';
      num(X(s.xy[i]));
      out_ += ' ';
      num(Y(s.xy[i + 1]));
    }
    if (s.xy.size() == 2) out_ += "h0";
    out_ += "\"/>\n";
  }

  void rel(double dx, double dy, char cmd) {
    out_ += cmd;
    num(dx);
    out_ += ' ';
    num(dy);
  }

  // The PostScript page's marker procedures as relative path pieces (y down).
  void marker(int32_t shape, double x, double y, double s) {
    switch (shape) {
      case 2:
        rel(x - 3 * s, y + 2 * s, 'M');
        rel(6 * s, 0, 'l');
        rel(-3 * s, -6 * s, 'l');
        out_ += 'z';
        break;
      case 3:
        rel(x - 3 * s, y + 3 * s, 'M');
        rel(6 * s, -6 * s, 'l');
        rel(-6 * s, 0, 'm');
        rel(6 * s, 6 * s, 'l');
        break;
      case 4:  // sides as h and v: a box costs a third fewer bytes, and dense curves draw thousands
        rel(x - 3 * s, y - 3 * s, 'M');
        out_ += 'h';
        num(6 * s);
        out_ += 'v';
        num(6 * s);
        out_ += 'h';
        num(-6 * s);
        out_ += 'z';
        break;
      case 5: {
        double r = 3 * 1.4142135623730951 * s;
        rel(x, y + r, 'M');
        rel(r, -r, 'l');
        rel(-r, -r, 'l');
        rel(-r, r, 'l');
        out_ += 'z';
        break;
      }
      default:
        rel(x - 3 * s, y, 'M');
        rel(6 * s, 0, 'l');
        rel(-3 * s, -3 * s, 'm');
        rel(0, 6 * s, 'l');
        break;
    }
  }

  void markers(const Markers& m) {
    out_ += "<path";
    paint_attrs(m.colour, m.width, m.clip);
    out_ += " d=\"";
    for (size_t i = 0; i + 1 < m.xy.size(); i += 2) marker(m.shape, X(m.xy[i]), Y(m.xy[i + 1]), m.size);
    out_ += "\"/>\n";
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
  std::string& out_;
  Box crop_;
};

}  // namespace

bool write_svg(const Figure& figure, platform::ByteSink& out, std::string& error) {
  std::string text;
  SvgWriter(figure, text).write();
  if (out.write(text)) return true;
  error = out.error();
  return false;
}

}  // namespace device
