// The Tank-test plot laid out for a report (tank_fixture.h): the LOG X axis from the first
// to the last point (1 .. 562 s), the second Y axis on the grid's right edge with its
// numbers and label outside, the legend inside the grid, one note line.
#pragma once
#include "tank_fixture.h"

// With `markers_only` the curves are markers without lines, so each marker can be found;
// `more` changes the plot further.
struct ReportFiles : TankFiles {
  ReportFiles(const testing_support::TempDir& dir, bool markers_only,
              const std::function<void(data::PlotParams&)>& more = {})
      : TankFiles(dir, false, [markers_only, more](data::PlotParams& p) {
          if (markers_only) p.ISTYL[0] = p.ISTYL[1] = 0;
          p.XMX = p.XAXIS[0].AXMAX = 2.75f;
          data::AxisRecord& y2 = p.YAXIS[1];
          y2.AXLBL = "Temperature (\xF8" "C)";
          y2.AXPOS = 88.46f;
          y2.AXLMRG = -8.0f;
          p.XLAB[0] = p.XLAB[1] = 30.0f;
          p.YLAB[0] = 120.0f;
          p.YLAB[1] = 110.0f;
          p.NOTE[1] = "";
          p.XNOTE = 0.05f;
          p.YNOTE = 0.9f;
          if (more) more(p);
        }) {}
};

