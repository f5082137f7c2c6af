// The LaserJet III as a pen plotter (device 29xx, a plotter file of its own): the PCL
// sequences that put the printer into HP-GL/2 and take it out again, and markers drawn
// with relative moves, because the printer has no user-defined characters. Everything
// else is the pen-plotter stream unchanged.
#include <array>
#include <cmath>
#include <string>

#include "device/hpgl.h"

namespace device {

namespace {

// Five (dx, dy) moves per marker in marker units: the first with the pen up from the
// point, the other four drawn. Plus, triangle, X, box, diamond.
using Moves = std::array<std::array<int, 2>, 5>;
constexpr std::array<Moves, 5> kMarkerMoves = {{
    {{{-3, 0}, {6, 0}, {-3, 0}, {0, 3}, {0, -6}}},
    {{{-3, -3}, {6, 0}, {-3, 6}, {-3, -6}, {6, 0}}},
    {{{-3, -3}, {6, 6}, {-3, -3}, {-3, 3}, {6, -6}}},
    {{{-3, -3}, {6, 0}, {0, 6}, {-6, 0}, {0, -6}}},
    {{{-3, 0}, {3, 3}, {3, -3}, {-3, -3}, {-3, 3}}},
}};

void put_pair(std::string& out, double dx, double dy) {
  put_f(out, dx, 8, 0);
  out += ',';
  put_f(out, dy, 8, 0);
}

}  // namespace

std::string_view laserjet_entry() { return "\x1b" "E" "\x1b" "&l1O" "\x1b" "%0B"; }

std::string_view laserjet_exit() { return "\x1b" "%0A" "\x1b" "E"; }

void laserjet_markers(Library& lib, PieceBatch& out, const Points& p, int32_t row, int32_t pen) {
  std::string cmd = "SP";
  put_i(cmd, pen, 1);
  cmd += ";LT;";
  out.send(cmd);
  // Marker units: fractions of the window's width and height in user units.
  double DX = (static_cast<double>(HPXU(lib, lib.XMAX)) - HPXU(lib, lib.XMIN)) * lib.SYMFAC * 0.002;
  double DY = (static_cast<double>(HPYU(lib, lib.YMAX)) - HPYU(lib, lib.YMIN)) * lib.SYMFAC * 0.0033;
  const Moves& moves = kMarkerMoves[static_cast<size_t>(row - 1)];
  for (int32_t k = 1; k <= p.n; ++k) {
    float u = HPXU(lib, p.X(k)), v = HPYU(lib, p.Y(k));
    if (!std::isfinite(u) || !std::isfinite(v)) continue;
    cmd = "PA,PU ";
    put_pair(cmd, u, v);
    cmd += ";PR ";
    put_pair(cmd, moves[0][0] * DX, moves[0][1] * DY);
    cmd += ";PD";
    for (size_t m = 1; m < moves.size(); ++m) {
      if (m > 1) cmd += ',';
      put_pair(cmd, moves[m][0] * DX, moves[m][1] * DY);
    }
    cmd += ";PA;";
    out.send(cmd);
  }
}

}  // namespace device
