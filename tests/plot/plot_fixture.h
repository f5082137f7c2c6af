// A plot set-up for one test: a toolkit over a scripted display, a small table store with
// the default plot parameters of a VGA screen, a drawing library whose primitives are
// recorded as text lines (or drawn, when `record` is switched off), and the driver state.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "data/params.h"
#include "data/store.h"
#include "device/device.h"
#include "plot/plot.h"
#include "screen/screen.h"
#include "support/test_support.h"

// One recorded PLINE: "PLINE n LTYP a ISYM b[ XOR]: x,y x,y ...".
struct RecordedLine {
  int32_t n = 0, ltyp = 0, isym = 0;
  bool xor_mode = false;
  std::vector<std::pair<float, float>> points;
};
// One recorded PTEXT.
struct RecordedText {
  float x = 0, y = 0, height = 0, angle = 0;
  int32_t mode = 0, just = 0, nchc = 0, colour = 0;
  bool xor_mode = false;
  std::string text;
};

inline RecordedLine parse_line(const std::string& l) {
  RecordedLine r;
  std::istringstream in(l);
  std::string word, tail;
  in >> word >> r.n >> word >> r.ltyp >> word >> r.isym;
  std::getline(in, tail);
  r.xor_mode = tail.rfind(" XOR:", 0) == 0;
  std::istringstream pts(tail.substr(tail.find(':') + 1));
  std::string p;
  while (pts >> p) {
    size_t comma = p.find(',');
    r.points.emplace_back(std::stof(p.substr(0, comma)), std::stof(p.substr(comma + 1)));
  }
  return r;
}

inline RecordedText parse_text(const std::string& l) {
  RecordedText t;
  std::istringstream in(l);
  std::string word, xy;
  in >> word >> xy;
  size_t comma = xy.find(',');
  t.x = std::stof(xy.substr(0, comma));
  t.y = std::stof(xy.substr(comma + 1));
  in >> word >> t.mode >> word >> t.height >> word >> t.angle >> word >> t.just >> word >>
      t.nchc >> word >> t.colour;
  size_t quote = l.find('"');
  t.xor_mode = l.substr(0, quote).find(" XOR ") != std::string::npos;
  t.text = l.substr(quote + 1, l.size() - quote - 2);
  return t;
}

struct PlotFixture {
  explicit PlotFixture(std::string_view keys = "", bool recording = true,
                       platform::Hardware hw = platform::hardware_for("vga"))
      : display(keys), toolkit(display.video, display.frontend, hw), scope(toolkit) {
    screen::IOINIT(350);
    if (recording) lib.io.record = &record;
    store.obtain(4, 60, 6);
    data::set_defaults(params, store);
    data::set_device_defaults(params, device::dev::VGA, false);
  }

  // Puts values into one column of a table and makes the row count cover them.
  void column(int32_t t, int32_t c, std::initializer_list<float> values) {
    data::TableWriter write = store.without_undo();
    int32_t r = 0;
    for (float v : values) write.set_value(t, ++r, c, v);
    write.set_counts(t, std::max(store.rows(t), r), std::max(store.cols(t), c));
  }
  // Curve c (1-based) as table/column pairs and a fit type; the other curves are unused.
  void only_curve(int32_t c, int32_t tx, int32_t cx, int32_t ty, int32_t cy, int32_t type) {
    for (int i = 0; i < data::NCURV; ++i) params.IXTBL[i] = params.IYTBL[i] = 0;
    curve(c, tx, cx, ty, cy, type);
  }
  void curve(int32_t c, int32_t tx, int32_t cx, int32_t ty, int32_t cy, int32_t type) {
    params.IXTBL[c - 1] = tx;
    params.IXCOL[c - 1] = cx;
    params.IYTBL[c - 1] = ty;
    params.IYCOL[c - 1] = cy;
    params.IFTYP[c - 1] = type;
  }

  void plot(int32_t idev = device::dev::VGA) {
    plot::DOPLOT(plot::Mode::Plot, idev, store, params, itemcl, lib, state);
  }

  // Recorded lines that start with `prefix`.
  std::vector<std::string> lines(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : record)
      if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
  }
  std::vector<RecordedLine> plines() const {
    std::vector<RecordedLine> out;
    for (const std::string& l : lines("PLINE ")) out.push_back(parse_line(l));
    return out;
  }
  std::vector<RecordedText> texts() const {
    std::vector<RecordedText> out;
    for (const std::string& l : lines("PTEXT ")) out.push_back(parse_text(l));
    return out;
  }
  bool recorded(std::string_view line) const {
    for (const std::string& l : record)
      if (l == line) return true;
    return false;
  }
  // The text screen, rows joined by newlines, trailing blanks cut.
  std::string screen_text() const {
    std::string all;
    for (int r = 0; r < platform::kRows; ++r) {
      std::string row = display.row(r);
      row.erase(row.find_last_not_of(' ') + 1);
      all += row + "\n";
    }
    return all;
  }
  bool on_screen(std::string_view text) const {
    return screen_text().find(text) != std::string::npos;
  }

  testing_support::ScriptedDisplay display;
  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
  std::vector<std::string> record;
  device::Library lib;
  data::TableStore store;
  data::PlotParams params;
  plot::PlotState state;
  plot::ItemColours itemcl{10, 10, 10, 14, 14, 14};
};

// A library record set up for axes drawings without the driver: default page and grid,
// recording, the device begun.
inline void begin_recorded_axes(PlotFixture& f, int32_t idev = device::dev::VGA) {
  device::PLTBEG(f.lib, idev, device::kLibraryLevel);
  f.record.clear();
}
