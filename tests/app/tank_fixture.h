// The Tank-test plot as files: a DATA file with pressure and temperature against time, and
// a PLOT PARAMETERS file with a LOG X axis, a second Y axis for the temperature, labels
// with legend codes and a note holding "20°C" (the degree sign as its CP437 byte F8h).
// Both are written by the program's own writers; `adjust` may change the plot before
// it is written.
#pragma once
#include <cmath>
#include <functional>
#include <string>

#include "data/data.h"
#include "screen/screen.h"
#include "support/test_support.h"

struct TankFiles {
  // `with_fit`: curve 3 is a straight line fitted to the pressure.
  explicit TankFiles(const testing_support::TempDir& dir, bool with_fit = false,
                     const std::function<void(data::PlotParams&)>& adjust = {})
      : data(dir.file("tank.dat")), params(dir.file("tank.plt")) {
    testing_support::ScriptedDisplay display("");
    screen::Toolkit toolkit(display.video, display.frontend);
    screen::ToolkitScope scope(toolkit);
    data::TableStore store;
    store.obtain(8, 50, 6);
    store.without_undo().clear_all();
    data::PlotParams p;
    data::set_defaults(p, store);
    data::set_device_defaults(p, 27, false);

    const int rows = 12;
    data::TableWriter fill = store.without_undo();
    for (int r = 1; r <= rows; ++r) {
      float t = std::pow(10.0f, 0.25f * static_cast<float>(r - 1));  // 1 .. 562 s
      fill.set_value(1, r, 1, t);
      fill.set_value(1, r, 2, 100.0f + 40.0f * std::log10(t));  // kPa
      fill.set_value(1, r, 3, 20.0f + 3.0f * std::log10(t));    // degrees C
    }
    fill.set_counts(1, rows, 3);
    fill.set_title(1, "Tank test");
    fill.set_heading(1, 1, "Time (s)");
    fill.set_heading(1, 2, "Pressure");
    fill.set_heading(1, 3, "Temperature");

    for (int i = 0; i < data::NCURV; ++i) p.IXTBL[i] = p.IYTBL[i] = 0;
    auto curve = [&](int i, int ycol, int yaxis, int colour, int style, int symbol) {
      p.IXTBL[i] = 1;
      p.IXCOL[i] = 1;
      p.IYTBL[i] = 1;
      p.IYCOL[i] = ycol;
      p.IXAX[i] = 1;
      p.IYAX[i] = yaxis;
      p.IFTYP[i] = data::fittype::Connect;
      p.ICCLR[i] = colour;
      p.ISTYL[i] = style;
      p.ISYMB[i] = symbol;
    };
    curve(0, 2, 1, 12, 1, 4);  // pressure: bright red, solid, boxes
    curve(1, 3, 2, 9, 4, 2);   // temperature: bright blue, short dashes, triangles
    if (with_fit) {
      curve(2, 2, 1, 2, 5, 0);
      p.IFTYP[2] = data::fittype::Polynomial;
      p.IFDEG[2] = 1;
    }
    p.TITLE1 = "Tank test";
    p.XLABEL = "Time (s)";
    p.YLABEL = "Pressure (kPa)";
    p.XTYPE = "LOG";
    // 1 .. 1000 s: a LOG axis keeps its limits as logarithms.
    p.XMN = p.XAXIS[0].AXMIN = 0.0f;
    p.XMX = p.XAXIS[0].AXMAX = 3.0f;
    p.YMN = 90.0f;
    p.YMX = 220.0f;
    data::AxisRecord& y2 = p.YAXIS[1];
    y2.AXLBL = "Temperature";
    y2.AXMIN = 15.0f;
    y2.AXMAX = 30.0f;
    y2.AXPOS = 10.0f;
    y2.AXLMRG = 8.0f;
    p.LABTXT[0] = "$4$12$1$12 Pressure";
    p.XLAB[0] = 0.05f;
    p.YLAB[0] = 0.9f;
    p.LABTXT[1] = "$2$09$4$09 Temperature";
    p.XLAB[1] = 0.05f;
    p.YLAB[1] = 0.85f;
    p.NOTE[0] = "Water at 20\xF8" "C";
    p.NOTE[1] = "Run 7";
    if (adjust) adjust(p);

    write(data_path(), [&](data::ByteSink& out) { return data::write_data_file(out, store); });
    write(params, [&](data::ByteSink& out) { return data::write_param_file(out, p); });
  }

  const std::string& data_path() const { return data; }

  std::string data, params;

 private:
  template <typename Writer>
  static void write(const std::string& path, Writer writer) {
    data::StringSink sink;
    writer(sink);
    testing_support::write_file(path, sink.data());
  }
};
