// HP-GL drawing: user units, pens, markers as user-defined characters, polylines in the
// five line types, text labels, pen velocity, the scaling command and the end of a plot.
// Each command piece is one send (one line of the plotter file). A point whose position
// is not finite is left out: it gets no marker and the line is broken there.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "device/device.h"
#include "device/fields.h"
#include "device/hpgl.h"
#include "device/paper_output.h"
#include "platform/files.h"
#include "screen/screen.h"

namespace device {

namespace {

constexpr float kUserUnitLimit = 32767.0f;

// The user-defined characters of the markers: plus, triangle, X, box, diamond; 42
// characters each, the trailing blanks included.
constexpr std::array<std::string_view, 5> kMarkerChars = {
    "UC -100,0,4, 100,4,0, -100,-2,4, 100,0,-8;",
    "UC 100,2,8,2,-8,-4,0;                     ",
    "UC 100,4,8, -100,-4,0, 100,4,-8;          ",
    "UC 100,4,0,0,8,-4,0,0,-8;                 ",
    "UC -100,2,0, 100,2,4,-2,4,-2,-4,2,-4;     ",
};
// Line-type parameters of styles 1..5 (style 1 is sent as plain "LT;").
constexpr std::array<std::string_view, 5> kLineTypes = {"-1 ", "3,1", "4,3", "5  ", "6  "};

// A code reduced to a row 1..5 of the tables (0 and multiples of 5 give 5).
int32_t table_row(int64_t code) {
  int64_t r = code % 5;
  return static_cast<int32_t>(r == 0 ? 5 : r);
}

void put_xy(std::string& out, float u, float v) {
  put_f(out, u, 8, 0);
  out += ',';
  put_f(out, v, 8, 0);
}

struct UserPoint {
  float u, v;
  bool finite() const { return std::isfinite(u) && std::isfinite(v); }
};

UserPoint user_point(const Library& lib, float x, float y) { return {HPXU(lib, x), HPYU(lib, y)}; }

// The pen-plotter markers: size, then per point inside the window a move and the
// user-defined character. False when a send failed (the plot is over).
bool plotter_markers(Library& lib, PieceBatch& out, const Points& p, int32_t row, int32_t pen) {
  std::string cmd = "SP";
  put_i(cmd, pen, 1);
  cmd += ";PU;SR";
  put_f(cmd, lib.SYMFAC * 0.75f, 8, 3);
  cmd += ',';
  put_f(cmd, lib.SYMFAC * 1.5f, 8, 3);
  cmd += ';';
  if (!out.send(cmd)) return false;
  // The window in either direction (a reversed axis has XMIN > XMAX).
  float x1 = std::min(lib.XMIN, lib.XMAX), x2 = std::max(lib.XMIN, lib.XMAX);
  float y1 = std::min(lib.YMIN, lib.YMAX), y2 = std::max(lib.YMIN, lib.YMAX);
  std::string mark = "CP -.333,-.25;";
  mark += kMarkerChars[row - 1];
  for (int32_t k = 1; k <= p.n; ++k) {
    float x = p.X(k), y = p.Y(k);
    if (!(x >= x1 && x <= x2 && y >= y1 && y <= y2)) continue;
    UserPoint at = user_point(lib, x, y);
    if (!at.finite()) continue;
    cmd = "PA ";
    put_xy(cmd, at.u, at.v);
    cmd += ';';
    if (!out.send(cmd) || !out.send(mark)) return false;
  }
  return true;
}

// One unbroken run of points k1..k2 (all finite) as a pen-down polyline.
bool plotter_run(Library& lib, PieceBatch& out, const Points& p, int32_t k1, int32_t k2,
                 int32_t style, int32_t pen) {
  UserPoint first = user_point(lib, p.X(k1), p.Y(k1));
  std::string cmd = "SP";
  put_i(cmd, pen, 1);
  cmd += ";PU;PA";
  put_xy(cmd, first.u, first.v);
  cmd += ';';
  if (!out.send(cmd)) return false;
  cmd = style == 1 ? std::string("LT;PD;")
                   : "LT" + std::string(kLineTypes[table_row(style) - 1]) + ";PD;";
  if (!out.send(cmd) || !out.send("PA")) return false;
  for (int32_t k = k1 + 1; k <= k2; ++k) {
    UserPoint at = user_point(lib, p.X(k), p.Y(k));
    cmd.clear();
    put_xy(cmd, at.u, at.v);
    cmd += ',';
    if (!out.send(cmd)) return false;
  }
  return out.send(";");
}

// The polyline, broken where a point is not finite.
void plotter_polyline(Library& lib, PieceBatch& out, const Points& p, int32_t style, int32_t pen) {
  int32_t k = 1;
  while (k <= p.n) {
    while (k <= p.n && !user_point(lib, p.X(k), p.Y(k)).finite()) ++k;
    int32_t start = k;
    while (k <= p.n && user_point(lib, p.X(k), p.Y(k)).finite()) ++k;
    if (k - start >= 2 && !plotter_run(lib, out, p, start, k - 1, style, pen)) return;
  }
}

float user_units(float scale, float g1, float g2, float d1, float d2, float v) {
  double u = static_cast<double>(scale) *
             (g1 + (static_cast<double>(v) - d1) * (static_cast<double>(g2) - g1) /
                       (static_cast<double>(d2) - d1));
  if (std::isnan(u)) return static_cast<float>(u);
  return static_cast<float>(std::clamp<double>(u, -kUserUnitLimit, kUserUnitLimit));
}

}  // namespace

void put_f(std::string& out, double value, int width, int decimals) {
  append_f(out, value, width, decimals);
}

void put_i(std::string& out, int64_t value, int width) { append_i(out, value, width); }

int32_t pen_for(const Library& lib, int32_t colour) {
  int32_t c = std::clamp<int32_t>(colour, 1, kPenMapSize);
  int32_t pen = lib.IPMAP(static_cast<size_t>(c));
  if (pen >= 1 && pen <= 8) return pen;
  int32_t folded = pen % 8;
  if (folded < 0) folded += 8;
  return folded + 1;
}

void compute_scale(Library& lib) {
  float m = std::max({-1.0f, std::fabs(lib.PXL), std::fabs(lib.PXR), std::fabs(lib.PYB),
                      std::fabs(lib.PYT)});
  if (m > 0.0f && std::isfinite(m)) lib.hp.HPSC = 32000.0f / m;
}

std::string scaling_command(const Library& lib) {
  std::string cmd = "SC,";
  const float values[4] = {lib.PXL, lib.PXR, lib.PYB, lib.PYT};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) cmd += ',';
    put_f(cmd, values[i] * lib.hp.HPSC, 8, 0);
  }
  cmd += ';';
  return cmd;
}

float HPXU(const Library& lib, float X) {
  return user_units(lib.hp.HPSC, lib.GXL, lib.GXR, lib.XMIN, lib.XMAX, X);
}

float HPYU(const Library& lib, float Y) {
  return user_units(lib.hp.HPSC, lib.GYB, lib.GYT, lib.YMIN, lib.YMAX, Y);
}

void HPLINE(Library& lib, const Points& p, const LineSpec& line, const MarkerSpec& marker) {
  if (lib.hp.status == 0 || p.n < 1) return;  // the user has stopped this plot
  PieceBatch out(lib);
  if (marker.number != 0) {
    int32_t row = table_row(marker.number), pen = pen_for(lib, marker.colour);
    if (lib.hp.laserjet) laserjet_markers(lib, out, p, row, pen);
    else if (!plotter_markers(lib, out, p, row, pen)) return;
  }
  // A plotter has no background pen: the erasing line (code 100) comes out as 100 always
  // did on paper, the fifth line type in the default colour.
  int32_t style = line.background ? 5 : line.style;
  int32_t colour = line.background ? lib.COLR(1) : line.colour;
  if (p.n >= 2 && style != 0) plotter_polyline(lib, out, p, style, pen_for(lib, colour));
}

namespace {

// The plotters' standard character set is ASCII: a code page 437 character above 127
// prints as its letter without the accent, a line of the box-drawing set as "|", "-" or
// "+", a few symbols as their nearest ASCII look-alike ("°" as "o"), anything else as "?".
// A control byte (below 32, and 127) is "?" too: in the stream it would be a command to
// the plotter or, inside PCL, to the printer (an escape sequence), or end the label.
char plotter_character(char c) {
  static constexpr std::string_view kNearest =
      "CueaaaaceeeiiiAAE\?\?ooouuyOUc\?\?\?\?aiounNao\?\?-\?\?!<>\?\?\?|+||+++|+++++"
      "++++-+||+++++-+++++++++++++\?\?\?\?\?\?s\?\?\?\?u\?\?\?\?\?\?\?\?\?=\?\?\?\?\?/~o..\?n2\? ";
  auto b = static_cast<uint8_t>(c);
  if (b < 0x20 || b == 0x7F) return '?';
  return b < 0x80 ? c : kNearest[b - 0x80];
}

}  // namespace

void HPTEXT(Library& lib, const TextSpec& t) {
  if (lib.hp.status == 0) return;
  float xd = 0, yd = 0;
  if (!text_position(lib, t.x, t.mode, true, xd) || !text_position(lib, t.y, t.mode, false, yd))
    return;
  UserPoint at = user_point(lib, xd, yd);
  if (!at.finite()) return;
  std::string label;
  for (char c : t.text) label += plotter_character(c);
  int32_t n = static_cast<int32_t>(label.size());
  const float HEIGHT = t.height, ANGLE = t.angle;
  const int32_t JUST = t.just;

  float hh = HEIGHT / 0.125f;
  bool upright = std::fabs(ANGLE - 90.0f) <= 0.001f;
  std::string cmd = "SP";
  put_i(cmd, pen_for(lib, t.colour), 1);
  cmd += ";PU";
  put_xy(cmd, at.u, at.v);
  cmd += ";SR";
  put_f(cmd, hh * 0.75f, 8, 3);
  cmd += ',';
  put_f(cmd, hh * 1.5f, 8, 3);
  cmd += ';';
  if (!send_checked(lib, cmd)) return;
  cmd = "DI";
  put_f(cmd, upright ? 0.0 : 1.0, 8, 3);
  cmd += ',';
  put_f(cmd, upright ? 1.0 : 0.0, 8, 3);
  cmd += ';';
  if (!send_checked(lib, cmd)) return;

  float spaces = 0.0f, lines = 0.0f;
  if (JUST % 10 == 2) lines = -0.25f;
  if (JUST % 10 == 3) lines = -0.5f;
  if (JUST > 13) spaces = -static_cast<float>(n) / 2.0f;
  if (JUST > 23) spaces = -static_cast<float>(n);
  cmd = "CP";
  put_f(cmd, spaces, 8, 3);
  cmd += ',';
  put_f(cmd, lines, 8, 3);
  cmd += ';';
  if (!send_checked(lib, cmd)) return;
  send_checked(lib, "LB" + label + kEndOfText + ";");
}

void HPVEL(Library& lib, float VEL) {
  if (lib.hp.status == 0) return;  // a declined plot sends nothing more
  std::string cmd = "VS";
  if (VEL > 0.001f) put_f(cmd, VEL, 5, 1);
  cmd += ';';
  send_checked(lib, cmd);
}

void plotter_page_changed(Library& lib) {
  compute_scale(lib);
  if (lib.hp.status != 0) send_checked(lib, scaling_command(lib));
}

void plotter_command(Library& lib, std::string_view piece) {
  if (lib.hp.status == 0) return;
  send_checked(lib, piece);
}

void plotter_end(Library& lib) {
  if (lib.hp.status != 0) {  // after a quit nothing more goes to the plotter
    send_piece(lib, "SP0;");
    if (lib.hp.laserjet) send_piece(lib, laserjet_exit());
  }
  if (!plots_to_file(lib.IDEV) || !lib.hp.out) return;
  std::unique_ptr<platform::ByteSink> out = std::move(lib.hp.out);
  // After a quit a file goes, leaving nothing of the plot; a printer gets what was sent.
  if (lib.hp.status == 0 && dynamic_cast<platform::OutputFile*>(out.get())) return;
  if (out->close() && out->error().empty()) return;
  if (failure_given_to_record(lib, out->error())) return;
  screen::BEEP();
  console_fresh_line();
  screen::console_line(" ***** ERROR - Plotter output to " + lib.hp.file_name +
                       " failed: " + out->error());
  screen::HITKEY();
}

void HpglBackend::polyline(Library& lib, const Points& p, const LineSpec& line,
                           const MarkerSpec& marker) {
  HPLINE(lib, p, line, marker);
}

void HpglBackend::marker(Library& lib, float x, float y, const MarkerSpec& marker) {
  HPLINE(lib, Points{std::span<const float>(&x, 1), std::span<const float>(&y, 1), 1, 1, 1},
         LineSpec{}, marker);
}

void HpglBackend::text(Library& lib, const TextSpec& text) { HPTEXT(lib, text); }

}  // namespace device
