// The command line: which of the program's forms was asked for, read from argv once.
// Errors come back as values; main prints them and picks the exit status in one place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/library.h"

namespace app {

// `miradox plot DATA PARAMS -o OUT [--dpi N] [--portrait] [--fits] [--size W,H]
// [--line-width F] [--colours paper|screen] [--auto-limits]`.
struct PlotRequest {
  std::string data;    // DATA file, read as File/Storage reads it
  std::string params;  // PLOT PARAMETERS file
  std::string out;     // the figure; its extension names the device
  int dpi = 150;       // raster resolution of a PNG
  bool portrait = false;
  bool fits = false;   // print each fitted curve's constants to standard output
  // PDF, SVG and PNG: the figure's size in points (0 x 0: the landscape page), every
  // line width multiplied by line_width, and paper colours or the screen's.
  double width = device::kDefaultFigureWidth, height = device::kDefaultFigureHeight;
  float line_width = 1.0f;
  bool paper_colours = true;
  // Every axis's limits set from its curves' data, rounded outward to its divisions.
  bool auto_limits = false;
};

// `miradox import FILE -o OUT.dat [--items 1,3,4] [--offset N=F|N=VALUE]`.
struct ImportArgs {
  std::string file;            // a text file, read as the import form's mode 2 reads it
  std::string out;             // the DATA file written
  std::vector<int> items;      // empty: every numeric item
  struct Offset {
    int column = 0;            // a stored column, 1-based
    bool first = true;         // F: the column's first value
    double value = 0.0;
  };
  std::vector<Offset> offsets;
};

enum class Form { Interactive, Script, Plot, Help, Version, UsageError, Import };

struct Command {
  Form form = Form::Interactive;
  std::string script;  // Form::Script: the key file
  PlotRequest plot;    // Form::Plot
  std::string error;   // Form::UsageError: one line, without the program name
  ImportArgs import = {};  // Form::Import
};

// Reads argv (argv[0] is skipped). Never exits and never prints.
Command parse_command_line(int argc, const char* const* argv);

// The usage text --help prints: every command form and option, one per line.
std::string_view usage_text();

// "miradox VERSION".
std::string_view version_line();

}  // namespace app
