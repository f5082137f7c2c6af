// The command line: which of the program's forms was asked for, read from argv once.
// Errors come back as values; main prints them and picks the exit status in one place.
#pragma once

#include <string>
#include <string_view>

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

enum class Form { Interactive, Script, Plot, Help, Version, UsageError };

struct Command {
  Form form = Form::Interactive;
  std::string script;  // Form::Script: the key file
  PlotRequest plot;    // Form::Plot
  std::string error;   // Form::UsageError: one line, without the program name
};

// Reads argv (argv[0] is skipped). Never exits and never prints.
Command parse_command_line(int argc, const char* const* argv);

// The usage text --help prints: every command form and option, one per line.
std::string_view usage_text();

// "miradox VERSION".
std::string_view version_line();

}  // namespace app
