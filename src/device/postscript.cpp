// PostScript drawing: the point mapping, markers and polylines, text lines, the end of
// the page. Every number goes through fixed-column fields that widen instead of turning
// into asterisks, and a point whose position is not finite is left out (the line breaks
// there and goes on with a fresh moveto), so the file always stays valid PostScript.
#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/fields.h"
#include "device/figure.h"
#include "device/postscript.h"
#include "device/paper_output.h"
#include "screen/screen.h"

namespace device {

namespace {

// Marker procedure names (9 characters, trailing blanks written) and dash arrays.
constexpr std::array<std::string_view, 5> kMarkerNames = {"Plus-sign", "Triangle ", "X-sign   ",
                                                          "Box      ", "Diamond  "};
constexpr std::array<std::string_view, 5> kDashes = {"9999   ", "1 1    ", "8 2 2 2", "8 2    ",
                                                     "14 4   "};
// The longest string, both parentheses included, that one text line may carry.
// Lines the program writes stay within 100 characters; a long label's string is continued.
constexpr size_t kMaxLineLength = 100;

struct PagePoint {
  float x, y;
  bool finite() const { return std::isfinite(x) && std::isfinite(y); }
};

PagePoint page_point(const Library& lib, float X, float Y) { return {PSXPT(lib, X), PSYPT(lib, Y)}; }

// "x y" with both in F6.1.
void append_xy(std::string& line, PagePoint p) {
  append_f(line, p.x, 6, 1);
  line += ' ';
  append_f(line, p.y, 6, 1);
}

std::string padded(std::string_view text, size_t width) {
  std::string line(text);
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

// A label as the printer is to show it: a control byte (below 32, and 127) as "?", as on
// the plotters, never as a byte the interpreter or a spooler might act on.
std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (static_cast<uint8_t>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}

// A PostScript string literal as lines of at most kMaxLineLength characters, the first
// starting with " (": a backslash before "(", ")" and "\\", and a backslash ending every
// line but the last, which continues the string on the next line without adding a byte.
// An escape pair is never split, so a label of any length is drawn whole.
std::vector<std::string> postscript_string(std::string_view text) {
  std::vector<std::string> lines{" ("};
  const auto put = [&](std::string_view piece) {
    if (lines.back().size() + piece.size() + 1 > kMaxLineLength) {
      lines.back() += '\\';
      lines.emplace_back();
    }
    lines.back() += piece;
  };
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') put(std::string{'\\', c});
    else put(std::string(1, c));
  }
  put(")");
  return lines;
}

}  // namespace

namespace {

// Takes a page point, and how far the ink reaches around it, into the drawn extent.
void note_drawn(PostScriptState& ps, double x, double y, double reach) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  auto& d = ps.ink->drawn;
  if (d[0] > d[2]) d = {x, y, x, y};
  d[0] = std::min(d[0], x - reach);
  d[1] = std::min(d[1], y - reach);
  d[2] = std::max(d[2], x + reach);
  d[3] = std::max(d[3], y + reach);
}

// The text's ink on the page: the box from its baseline start, turned by the angle.
void note_text(PostScriptState& ps, PagePoint at, float angle, double dx, double dy,
               std::string_view text, int32_t size) {
  TextMetrics m = measure_text(cp437_to_utf8(text), size);
  double a = angle * std::numbers::pi / 180.0;
  for (double u : {dx, dx + m.advance})
    for (double w : {dy - m.descent, dy + m.ascent})
      note_drawn(ps, at.x + u * std::cos(a) - w * std::sin(a), at.y + u * std::sin(a) + w * std::cos(a), 0.5);
}

// The Letter page the prolog's translate, rotate and scale place the drawing on.
constexpr double kPaperWidth = 612, kPaperHeight = 792;

// The PostScript page that holds the page being drawn until it is closed, and then
// writes it with the box of its ink in the header.
class HeldPage : public platform::ByteSink {
 public:
  HeldPage(std::unique_ptr<platform::ByteSink> out, std::shared_ptr<const PageInk> ink)
      : out_(std::move(out)), ink_(std::move(ink)) {}
  // A page dropped without close() is an abandoned plot: the output under it goes
  // unwritten, as the output of any abandoned plot does.
  ~HeldPage() override = default;
  HeldPage(const HeldPage&) = delete;
  HeldPage& operator=(const HeldPage&) = delete;

  // The page is held in blocks, so a large page is never copied to grow.
  bool write(std::string_view bytes) override {
    if (closed_) return false;
    if (held_.empty() || held_.back().size() + bytes.size() > kBlock) {
      held_.emplace_back();
      held_.back().reserve(std::max(kBlock, bytes.size()));
    }
    held_.back().append(bytes);
    return true;
  }
  // The header, with the box line, is in the first block: the prolog is written first.
  bool close() override {
    if (closed_) return ok_;
    closed_ = true;
    static constexpr std::string_view kAtEnd = "%%BoundingBox: (atend)\r\n";
    if (!held_.empty())
      if (size_t at = held_.front().find(kAtEnd); at != std::string::npos)
        held_.front().replace(at, kAtEnd.size(), box_lines(*ink_));
    ok_ = true;
    for (std::string& block : held_) {
      ok_ = ok_ && out_->write(block);
      std::string().swap(block);  // each block's memory goes as soon as it is sent
    }
    ok_ = out_->close() && ok_;
    held_.clear();
    return ok_;
  }
  std::string error() const override { return out_->error(); }

 private:
  std::unique_ptr<platform::ByteSink> out_;
  static constexpr size_t kBlock = size_t{1} << 20;
  std::shared_ptr<const PageInk> ink_;
  std::vector<std::string> held_;
  bool closed_ = false, ok_ = false;
};

// Glyph names of the code page 437 characters 128..255, for a Times-Roman encoded so
// that the bytes a user typed print as the characters the screen shows. Characters the
// font lacks (box drawing, most Greek) print as nothing rather than as wrong letters.
constexpr std::array<std::string_view, 128> kCp437Glyphs = {
    "Ccedilla", "udieresis", "eacute", "acircumflex", "adieresis", "agrave", "aring",
    "ccedilla", "ecircumflex", "edieresis", "egrave", "idieresis", "icircumflex", "igrave",
    "Adieresis", "Aring", "Eacute", "ae", "AE", "ocircumflex", "odieresis", "ograve",
    "ucircumflex", "ugrave", "ydieresis", "Odieresis", "Udieresis", "cent", "sterling", "yen",
    "peseta", "florin", "aacute", "iacute", "oacute", "uacute", "ntilde", "Ntilde",
    "ordfeminine", "ordmasculine", "questiondown", "uni2310", "logicalnot", "onehalf",
    "onequarter", "exclamdown", "guillemotleft", "guillemotright", "uni2591", "uni2592",
    "uni2593", "uni2502", "uni2524", "uni2561", "uni2562", "uni2556", "uni2555", "uni2563",
    "uni2551", "uni2557", "uni255D", "uni255C", "uni255B", "uni2510", "uni2514", "uni2534",
    "uni252C", "uni251C", "uni2500", "uni253C", "uni255E", "uni255F", "uni255A", "uni2554",
    "uni2569", "uni2566", "uni2560", "uni2550", "uni256C", "uni2567", "uni2568", "uni2564",
    "uni2565", "uni2559", "uni2558", "uni2552", "uni2553", "uni256B", "uni256A", "uni2518",
    "uni250C", "uni2588", "uni2584", "uni258C", "uni2590", "uni2580", "alpha", "germandbls",
    "Gamma", "pi", "Sigma", "sigma", "mu", "tau", "Phi", "Theta", "Omega", "delta", "infinity",
    "phi", "epsilon", "intersection", "equivalence", "plusminus", "greaterequal", "lessequal",
    "integraltp", "integralbt", "divide", "approxequal", "degree", "periodcentered",
    "periodcentered", "radical", "nsuperior", "twosuperior", "filledbox", "space",
};

bool has_high_bytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
}

// Defines /Times-Roman-437 once per file: Times-Roman with bytes 128..255 named by
// kCp437Glyphs. Files whose texts are all ASCII never get it, so they keep their bytes.
void define_cp437_font(Library& lib) {
  if (lib.ps.encoding_written) return;
  lib.ps.encoding_written = true;
  put_postscript_line(lib, "/Times-Roman findfont dup length dict begin");
  put_postscript_line(lib, " {1 index /FID ne {def} {pop pop} ifelse} forall");
  put_postscript_line(lib, " /Encoding StandardEncoding 256 array copy def");
  put_postscript_line(lib, " Encoding 128 [");
  std::string line;
  for (std::string_view name : kCp437Glyphs) {
    line.append(" /").append(name);
    if (line.size() > 70) {
      put_postscript_line(lib, line);
      line.clear();
    }
  }
  if (!line.empty()) put_postscript_line(lib, line);
  put_postscript_line(lib, " ] putinterval");
  put_postscript_line(lib, " currentdict end /Times-Roman-437 exch definefont pop");
}

// Output lines collected and written in large pieces: a long polyline is many lines.
class LineBatch {
 public:
  explicit LineBatch(Library& lib) : lib_(lib) {}
  ~LineBatch() { flush(); }
  LineBatch(const LineBatch&) = delete;
  LineBatch& operator=(const LineBatch&) = delete;
  // The text of the line being built; end_line() closes it.
  std::string& text() { return buffer_; }
  void end_line() {
    buffer_ += "\r\n";
    if (buffer_.size() >= kChunk) flush();
  }

 private:
  static constexpr size_t kChunk = 1 << 16;
  void flush() {
    if (!buffer_.empty() && lib_.ps.out) lib_.ps.out->write(buffer_);
    buffer_.clear();
  }
  Library& lib_;
  std::string buffer_;
};

}  // namespace

std::string box_lines(const PageInk& ink) {
  const auto& d = ink.drawn;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (d[0] <= d[2]) {  // through the prolog's translate, rotate and scale
    if (ink.portrait) {
      x0 = 45 + .77 * d[0], y0 = 317 + .77 * d[1], x1 = 45 + .77 * d[2], y1 = 317 + .77 * d[3];
    } else {
      x0 = 576 - d[3], y0 = 36 + d[0], x1 = 576 - d[1], y1 = 36 + d[2];
    }
  }
  // Cut to the paper in floating point, so a far-off marker or an axis whose scale
  // overflows never reaches the conversion to whole numbers; nothing on the paper gives
  // the empty box at its corner.
  auto on_paper = [](double v, double limit) { return std::isfinite(v) ? std::clamp(v, 0.0, limit) : 0.0; };
  x0 = on_paper(x0, kPaperWidth), x1 = on_paper(x1, kPaperWidth);
  y0 = on_paper(y0, kPaperHeight), y1 = on_paper(y1, kPaperHeight);
  if (!(x0 < x1 && y0 < y1)) x0 = y0 = x1 = y1 = 0;
  std::string whole = "%%BoundingBox:", hires = "%%HiResBoundingBox:";
  for (double v : {std::floor(x0), std::floor(y0), std::ceil(x1), std::ceil(y1)})
    whole += " " + std::to_string(static_cast<int>(v));
  for (double v : {x0, y0, x1, y1}) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    hires.append(" ").append(buf, r.ptr);
  }
  return whole + "\r\n" + hires + "\r\n";
}

void hold_page_for_its_box(Library& lib, bool portrait) {
  lib.ps.ink = std::make_shared<PageInk>();
  lib.ps.ink->portrait = portrait;
  if (lib.ps.out) lib.ps.out = std::make_unique<HeldPage>(std::move(lib.ps.out), lib.ps.ink);
}

void put_postscript_line(Library& lib, std::string_view line) {
  if (!lib.ps.out) return;
  std::string record(line);
  record += "\r\n";
  lib.ps.out->write(record);
}

void PSSCAL(Library& lib, int32_t K) {
  PostScriptState& ps = lib.ps;
  if (K == 1) ps.armed = true;
  if (!ps.armed) return;
  ps.X0 = (lib.GXL - lib.PXL) * 720.0f / (lib.PXR - lib.PXL);
  ps.WX = (lib.GXR - lib.GXL) * 720.0f / (lib.PXR - lib.PXL);
  ps.SX = ps.WX / (lib.XMAX - lib.XMIN);
  ps.Y0 = (lib.GYB - lib.PYB) * 540.0f / (lib.PYT - lib.PYB);
  ps.HY = (lib.GYT - lib.GYB) * 540.0f / (lib.PYT - lib.PYB);
  ps.SY = ps.HY / (lib.YMAX - lib.YMIN);
}

float PSXPT(const Library& lib, float X) { return (X - lib.XMIN) * lib.ps.SX + lib.ps.X0; }
float PSYPT(const Library& lib, float Y) { return (Y - lib.YMIN) * lib.ps.SY + lib.ps.Y0; }

void PSLINE(Library& lib, const Points& points, const LineSpec& line, const MarkerSpec& marker) {
  if (!lib.ps.out) return;
  const int32_t N = points.n;
  LineBatch out(lib);
  if (marker.code != 0 && N >= 1) {
    if (lib.SYMFAC != lib.ps.symbol_size) {
      out.text() += "/Symsiz ";
      append_f(out.text(), lib.SYMFAC, 6, 2);
      out.text() += " def";
      out.end_line();
      lib.ps.symbol_size = lib.SYMFAC;
    }
    std::string_view name = kMarkerNames[paper_shape(marker) - 1];
    const double reach = 3.0 * std::numbers::sqrt2 * std::fabs(lib.SYMFAC) + 0.5;
    for (int32_t k = 1; k <= N; ++k) {
      PagePoint p = page_point(lib, points.X(k), points.Y(k));
      if (!p.finite()) continue;
      note_drawn(lib.ps, p.x, p.y, reach);
      append_xy(out.text(), p);
      out.text() += " moveto ";
      out.text() += name;
      out.end_line();
    }
  }

  int32_t style = paper_style(line);
  if (style == 0 || N < 1) return;
  bool any_finite = false;
  for (int32_t k = 1; k <= N && !any_finite; ++k)
    any_finite = page_point(lib, points.X(k), points.Y(k)).finite();
  if (!any_finite) return;
  if (style != lib.ps.dash) {
    out.text().append(1, '[').append(kDashes[style - 1]).append("] 0 setdash");
    out.end_line();
    lib.ps.dash = style;
  }
  bool first = true, after_gap = false;
  for (int32_t k = 1; k <= N; ++k) {
    PagePoint p = page_point(lib, points.X(k), points.Y(k));
    if (!p.finite()) {
      after_gap = true;
      continue;
    }
    note_drawn(lib.ps, p.x, p.y, 0.5);
    if (first) out.text() += "newpath ";
    append_xy(out.text(), p);
    out.text() += (first || after_gap) ? " moveto" : " lineto";
    out.end_line();
    first = after_gap = false;
  }
  out.text() += "stroke";
  out.end_line();
}

void PSTEXT(Library& lib, const TextSpec& t) {
  if (!lib.ps.out || !std::isfinite(t.angle)) return;  // black and white: no colour
  float xd = 0, yd = 0;
  if (!text_position(lib, t.x, t.mode, true, xd) || !text_position(lib, t.y, t.mode, false, yd))
    return;
  PagePoint at = page_point(lib, xd, yd);
  if (!at.finite()) return;
  const float HEIGHT = t.height, ANGLE = t.angle;
  const int32_t JUST = t.just;

  float hh = HEIGHT / 0.125f;
  if (!(hh > 0.0f)) hh = 0.86f;
  float points_size = std::fmin(hh * 12.0f, 1.0e6f);
  // A font scaled to 0 points makes "stringwidth" fail in the printer: 1 point at least.
  auto size = std::max<int32_t>(1, static_cast<int32_t>(points_size));
  const std::string_view text = t.text;
  const bool cp437 = has_high_bytes(text);
  if (cp437) define_cp437_font(lib);
  std::string line;
  if (size != lib.ps.font_size || cp437 != lib.ps.font_437) {
    line = cp437 ? "/Times-Roman-437 findfont " : "/Times-Roman findfont ";
    append_i(line, size, 3);
    line += " scalefont setfont";
    put_postscript_line(lib, line);
    lib.ps.font_size = size;
    lib.ps.font_437 = cp437;
  }
  line.clear();
  append_xy(line, at);
  line += " moveto";
  put_postscript_line(lib, line);
  auto rotate = [&](float angle) {
    line.clear();
    append_f(line, angle, 5, 1);
    line += " rotate";
    put_postscript_line(lib, line);
  };
  if (ANGLE != 0.0f) rotate(ANGLE);

  const std::string shown = printable(text);
  for (const std::string& piece : postscript_string(shown)) put_postscript_line(lib, piece);
  put_postscript_line(lib, " dup stringwidth pop");
  int32_t h = JUST / 10, v = JUST % 10;
  const double width = measure_text(cp437_to_utf8(shown), size).advance;
  note_text(lib.ps, at, ANGLE, h == 1 ? 0.0 : h == 2 ? -width / 2 : -width,
            v == 1 ? 0.0 : v == 2 ? -size / 2.0 : -static_cast<double>(size), shown, size);
  put_postscript_line(lib, padded(h == 1 ? "pop 0" : h == 2 ? "-2 div" : "neg", 100));
  line.clear();
  if (v == 1) line = " 0";
  else append_f(line, v == 2 ? -size / 2.0 : -static_cast<double>(size), 8, 2);
  put_postscript_line(lib, padded(line, 100));
  put_postscript_line(lib, "rmoveto show");
  if (ANGLE != 0.0f) rotate(-ANGLE);
}

void PSEND(Library& lib) {
  if (!lib.ps.out) return;
  put_postscript_line(lib, "showpage");
  put_postscript_line(lib, "%%Trailer");
  std::unique_ptr<platform::ByteSink> out = std::move(lib.ps.out);
  bool ok = out->close() && out->error().empty();
  if (ok || failure_given_to_record(lib, out->error())) return;
  screen::console_line("");
  screen::console_line(" ***** ERROR - PostScript output to " + lib.ps.file_name +
                       " failed: " + out->error());
  screen::HITKEY();
}

void PostScriptBackend::polyline(Library& lib, const Points& p, const LineSpec& line,
                                 const MarkerSpec& marker) {
  PSLINE(lib, p, line, marker);
}

void PostScriptBackend::marker(Library& lib, float x, float y, const MarkerSpec& marker) {
  PSLINE(lib, Points{std::span<const float>(&x, 1), std::span<const float>(&y, 1), 1, 1, 1},
         LineSpec{}, marker);
}

void PostScriptBackend::thin_lines(Library& lib) { put_postscript_line(lib, ".1 setlinewidth"); }

void PostScriptBackend::text(Library& lib, const TextSpec& text) { PSTEXT(lib, text); }

}  // namespace device
