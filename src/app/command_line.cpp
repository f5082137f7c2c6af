// Reading argv into a Command. Options of `plot` may stand in any order after the command;
// the two file operands keep theirs.
#include "app/command_line.h"

#include <charconv>
#include <vector>

#include "device/figure_size.h"

#ifndef MIRADOX_VERSION
// A build that defines no MIRADOX_VERSION reports version 0; the value must be a string literal,
// since version_line pastes it onto one.
#define MIRADOX_VERSION "0"
#endif

namespace app {
namespace {

// Bounds of --dpi, both inclusive, also quoted in the usage text.
constexpr int kMinDpi = 10;
constexpr int kMaxDpi = 2400;

// Every parse error returns through here, so a UsageError Command carries its message with every
// other field at its default.
Command usage_error(std::string message) {
  Command c;
  c.form = Form::UsageError;
  c.error = std::move(message);
  return c;
}

// Upper bound of --line-width, inclusive; the lower bound is an exclusive 0.
constexpr float kMaxLineWidth = 10.0f;

bool read_line_width(std::string_view text, float& factor) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so 1.5x fails this end check; nan passes from_chars but fails
  // the range test below, since every comparison with NaN is false, and factor changes only on
  // success.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (!(value > 0.0f && value <= kMaxLineWidth)) return false;
  factor = value;
  return true;
}

// Works like read_line_width: dpi changes only on success, and 300dpi, a leading + or a value past
// the range of int is rejected.
bool read_dpi(std::string_view text, int& dpi) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < kMinDpi || value > kMaxDpi) return false;
  dpi = value;
  return true;
}

// Takes the arguments after plot; options and operands may mix, and a repeated option keeps its
// last value, since each one overwrites c.plot.
Command parse_plot(const std::vector<std::string_view>& args) {
  Command c;
  c.form = Form::Plot;
  std::vector<std::string_view> files;
  bool have_out = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    // An option that takes a value reads args[++i] only when one follows, so a trailing -o or
    // --dpi is an error and not an out-of-range read.
    const bool has_value = i + 1 < args.size();
    if (a == "-o" || a == "--output") {
      if (!has_value) return usage_error("option " + std::string(a) + " needs a file name");
      c.plot.out = args[++i];
      have_out = true;
    } else if (a == "--dpi") {
      if (!has_value || !read_dpi(args[++i], c.plot.dpi))
        return usage_error("--dpi needs a whole number from " + std::to_string(kMinDpi) +
                           " to " + std::to_string(kMaxDpi));
    } else if (a == "--size") {
      device::FigureSize size;
      if (!has_value || !device::parse_figure_size(args[++i], size))
        return usage_error("--size needs W,H with units cm, mm, in or pt (16cm,12cm), or page");
      c.plot.width = size.width;
      c.plot.height = size.height;
    } else if (a == "--line-width") {
      if (!has_value || !read_line_width(args[++i], c.plot.line_width))
        return usage_error("--line-width needs a factor above 0, at most 10");
    } else if (a == "--colours" || a == "--colors") {
      // A missing value becomes empty and fails the paper or screen check below.
      std::string_view v = has_value ? args[++i] : "";
      if (v != "paper" && v != "screen") return usage_error("--colours needs paper or screen");
      c.plot.paper_colours = v == "paper";
    } else if (a == "--auto-limits") {
      c.plot.auto_limits = true;
    } else if (a == "--portrait") {
      c.plot.portrait = true;
    } else if (a == "--fits") {
      c.plot.fits = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return usage_error("unknown option " + std::string(a));
    } else {
      files.push_back(a);
    }
  }
  // Exactly two operands, in order: the first is the DATA file and the second the parameters,
  // whatever options stand between them.
  if (files.size() != 2) return usage_error("plot needs a DATA file and a PLOT PARAMETERS file");
  // An -o with an empty name is refused, as well as no -o at all.
  if (!have_out || c.plot.out.empty()) return usage_error("plot needs -o OUT");
  c.plot.data = files[0];
  c.plot.params = files[1];
  return c;
}

// "1,3,4": item numbers from 1 up.
bool read_items(std::string_view text, std::vector<int>& items) {
  // Empty parts are refused: in 1,,3 the empty item fails to parse, a trailing comma fails after
  // the last item, and empty text leaves no items and returns false; items may hold a partial list
  // after a failure.
  items.clear();
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view one = text.substr(0, comma);
    int value = 0;
    auto [end, ec] = std::from_chars(one.data(), one.data() + one.size(), value);
    if (ec != std::errc() || end != one.data() + one.size() || value < 1) return false;
    items.push_back(value);
    // With no comma left, the last item ends the text; otherwise the rest after the comma is
    // parsed next.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (comma != std::string_view::npos && text.empty()) return false;
  }
  return !items.empty();
}

// "1=F" (the column's first value) or "1=1765680000".
bool read_offset(std::string_view text, ImportArgs::Offset& offset) {
  // The column is a whole number from 1 before the =, such as 3 in 3=F; only F or f after it means
  // the first value, and an empty value is refused.
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + eq, offset.column);
  if (ec != std::errc() || end != text.data() + eq || offset.column < 1) return false;
  const std::string_view value = text.substr(eq + 1);
  offset.first = value == "F" || value == "f";
  if (offset.first) return true;
  auto [vend, vec] = std::from_chars(value.data(), value.data() + value.size(), offset.value);
  return vec == std::errc() && vend == value.data() + value.size() && !value.empty();
}

// Same scheme as parse_plot but with one operand; --offset may repeat, each one appending to
// offsets in order, while a repeated --items replaces the list.
Command parse_import(const std::vector<std::string_view>& args) {
  Command c;
  c.form = Form::Import;
  std::vector<std::string_view> files;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "-o" || a == "--output") {
      if (!has_value) return usage_error("option " + std::string(a) + " needs a file name");
      c.import.out = args[++i];
    } else if (a == "--items") {
      if (!has_value || !read_items(args[++i], c.import.items))
        return usage_error("--items needs item numbers from 1 up, such as 1,3,4");
    } else if (a == "--offset") {
      ImportArgs::Offset o;
      if (!has_value || !read_offset(args[++i], o))
        return usage_error("--offset needs COLUMN=F or COLUMN=VALUE, such as 1=F");
      c.import.offsets.push_back(o);
    } else if (a.size() > 1 && a[0] == '-') {
      return usage_error("unknown option " + std::string(a));
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 1) return usage_error("import needs one text file");
  if (c.import.out.empty()) return usage_error("import needs -o OUT.dat");
  c.import.file = files[0];
  return c;
}

}  // namespace

Command parse_command_line(int argc, const char* const* argv) {
  // Skips argv[0] when there is one; an argc of 0 gives an empty list.
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // No arguments returns a value-initialised Command.
  if (args.empty()) return {};
  std::string_view first = args[0];
  // Help, version and --script are recognised only as the first argument.
  if (first == "--help" || first == "-h") return Command{Form::Help, {}, {}, {}};
  if (first == "--version") return Command{Form::Version, {}, {}, {}};
  if (first == "--script") {
    // --script takes exactly one file and nothing after it.
    if (args.size() != 2) return usage_error("--script needs one key file");
    return Command{Form::Script, std::string(args[1]), {}, {}};
  }
  if (first == "plot") return parse_plot({args.begin() + 1, args.end()});
  if (first == "import") return parse_import({args.begin() + 1, args.end()});
  // A leading - marks an unknown option; anything else is an unknown command.
  if (first.size() > 1 && first[0] == '-') return usage_error("unknown option " + std::string(first));
  return usage_error("unknown command " + std::string(first));
}

std::string_view usage_text() {
  // Built once on first call; the returned view points into this static string, so it stays valid
  // for the program's life. The PNG default is read from a default PlotRequest, so the text
  // follows any change to it.
  static const std::string text =
      "usage: miradox                      start in this terminal\n"
      "       miradox --script FILE        run a session headless, keys from FILE\n"
      "       miradox plot DATA PARAMS -o OUT [options below]\n"
      "                                    render a stored plot to OUT (.pdf .svg .png\n"
      "                                    .ps .eps .hpgl .hgl .pcl); DATA may be a text\n"
      "                                    file, read as import reads it into table 1\n"
      "       miradox import FILE -o OUT.dat [--items 1,3,4] [--offset N=F|N=VALUE]\n"
      "                                    store a text file's numbers as a DATA file\n"
      "       miradox -h, --help           this text\n"
      "       miradox --version            the program's version\n"
      "options of plot:\n"
      "  -o, --output OUT   the figure to write; a failed run leaves no OUT\n"
      "  --dpi N            resolution of a PNG, " +
      std::to_string(kMinDpi) + " to " + std::to_string(kMaxDpi) + " (" +
      std::to_string(PlotRequest{}.dpi) +
      ")\n"
      "  --size W,H         PDF, SVG and PNG size: 16cm,12cm (the default), 6in,4in,\n"
      "                     160mm,120mm; page: the landscape page cut to the drawing\n"
      "  --line-width F     every line of a PDF, SVG or PNG F times as wide (1)\n"
      "  --colours C        paper (black text, grey grid, print palette; the default)\n"
      "                     or screen (the screen's colours) for PDF, SVG and PNG\n"
      "  --auto-limits      every axis's limits from its curves' data, rounded outward\n"
      "  --portrait         portrait page (PostScript is landscape otherwise)\n"
      "  --fits             print each fitted curve's constants to standard output\n"
      "options of import:\n"
      "  --items 1,3,4      the items of each line to read (every numeric one otherwise)\n"
      "  --offset N=F       store column N less its first value (N=VALUE: less VALUE),\n"
      "                     keeping digits beyond the seven a table holds\n";
  return text;
}

// The literals join at compile time, so the view refers to a string literal with static storage.
std::string_view version_line() { return "miradox " MIRADOX_VERSION; }

}  // namespace app
