// The figure devices' back end: the output's name asked as for a PostScript file, the
// primitives laid out on the figure's page and kept in a display list, and at the end
// the list written in the device's format through an output file, so a
// figure that cannot be written never leaves a partial file nor replaces an old one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <system_error>

#include "device/device.h"
#include "device/figure.h"
#include "device/figure_layout.h"
#include "device/figure_marker_stacks.h"
#include "device/figure_reduce.h"
#include "device/figure_size.h"
#include "device/postscript.h"
#include "platform/files.h"
#include "screen/screen.h"

namespace device {

namespace {

std::string_view format_name(FigureFormat f) {
  switch (f) {
    case FigureFormat::Pdf: return "PDF";
    case FigureFormat::Svg: return "SVG";
    case FigureFormat::Png: return "PNG";
  }
  return "";
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// The output's name, as device 28 asks for its file: again until one is given that is
// new or that the user agrees to overwrite. The file itself is written at the end.
std::string ask_file_name(FigureFormat format) {
  for (;;) {
    screen::CLS();
    screen::console_line("");
    screen::console_line("");
    screen::console_text(" Enter file name for " + std::string(format_name(format)) + " figure: ");
    std::string name = trimmed(screen::console_read_line(48));
    if (name.empty()) {
      screen::BEEP();
      screen::console_line("");
      screen::console_line(" ***** ERROR - Cannot open the file");
      screen::HITKEY();
      continue;
    }
    std::error_code ec;
    if (std::filesystem::exists(name, ec)) {
      screen::console_text(" File already exists - overwrite it (Y/N)?: ");
      if (screen::ASKYNE() != 'Y') continue;
    }
    return name;
  }
}

// The figure in points: the size chosen, or the landscape PostScript page.
Box figure_page(const FigureOutput& fig) {
  if (fig.width > 0 && fig.height > 0) return {0, 0, fig.width, fig.height};
  return {0, 0, 720, 540};
}

// The size kept from an earlier run, when there is one that reads as a size.
std::optional<FigureSize> kept_size(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream in(path);
  std::string line;
  FigureSize size;
  if (in && std::getline(in, line) && parse_figure_size(line, size)) return size;
  return std::nullopt;
}

// Keeps the size for the next run; a size that cannot be kept is only not remembered.
void keep_size(const std::string& path, const FigureSize& size) {
  if (path.empty()) return;
  int code = 0;
  if (auto out = platform::OutputFile::open(path, code)) {
    out->write(figure_size_text(size) + "\n");
    out->commit();
  }
}

// The figure's size, asked after its name: Return keeps the size shown (the last one
// given, in this run or the one before), and a text that is no size is asked again.
void ask_size(FigureOutput& fig) {
  FigureSize last{fig.width, fig.height};
  if (auto kept = kept_size(fig.size_file)) last = *kept;
  for (;;) {
    screen::console_line("");
    screen::console_line(" Figure size: width,height in cm, mm or in (e.g. 16cm,12cm or 6in,4in),");
    screen::console_text(" or PAGE for the landscape page [" + figure_size_text(last) + "]: ");
    std::string answer = trimmed(screen::console_read_line(40));
    FigureSize size = last;
    if (answer.empty() || parse_figure_size(answer, size)) {
      fig.width = size.width;
      fig.height = size.height;
      keep_size(fig.size_file, size);
      return;
    }
    screen::BEEP();
    screen::console_line(" ***** ERROR - Not a size: " + answer);
  }
}

// Data coordinates to figure points: the page (in page units) spans the figure as it
// spans the PostScript page, so the layout scales with the figure's size.
struct PageMap {
  explicit PageMap(const Library& lib) {
    const Box page = figure_page(lib.fig);
    double sx = page.x1 / (lib.PXR - lib.PXL), sy = page.y1 / (lib.PYT - lib.PYB);
    X0 = (lib.GXL - lib.PXL) * sx;
    WX = (lib.GXR - lib.GXL) * sx;
    Y0 = (lib.GYB - lib.PYB) * sy;
    HY = (lib.GYT - lib.GYB) * sy;
    SX = WX / (static_cast<double>(lib.XMAX) - lib.XMIN);
    SY = HY / (static_cast<double>(lib.YMAX) - lib.YMIN);
    XMIN = lib.XMIN;
    YMIN = lib.YMIN;
  }
  double x(float X) const { return (X - XMIN) * SX + X0; }
  double y(float Y) const { return (Y - YMIN) * SY + Y0; }
  Box grid() const { return {std::min(X0, X0 + WX), std::min(Y0, Y0 + HY), std::max(X0, X0 + WX),
                             std::max(Y0, Y0 + HY)}; }
  double X0, WX, Y0, HY, SX, SY, XMIN, YMIN;
};

bool usable(double x, double y) {
  // Far outside any page a point only makes the writers' numbers unwieldy.
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e7 && std::fabs(y) < 1e7;
}

class FigureBackend : public Backend {
 public:
  explicit FigureBackend(FigureFormat format) : format_(format) {}

  void begin(Library& lib) override {
    lib.fig.error.clear();
    if (lib.fig.given_path.empty()) {
      lib.fig.file_name = ask_file_name(format_);
      ask_size(lib.fig);
    } else {
      lib.fig.file_name = lib.fig.given_path;
    }
    paper_ = lib.fig.paper_colours;
    scale_ = std::isfinite(lib.fig.line_scale) && lib.fig.line_scale > 0 ? lib.fig.line_scale : 1.0f;
    plan_.axis_width = scale_ * line_width(Role::Axis, false);
    page_ = figure_page(lib.fig);
    if (lib.fig.width > 0 && lib.fig.height > 0) figure_.page = page_;
    // The device's dots: a PNG's pixels, else a printer's. A figure of a given size has
    // them before anything is drawn, and its curves are reduced as they come; a figure
    // cut to what was drawn learns them only at the end, and is reduced then.
    dot_ = format_ == FigureFormat::Png ? png_dot(lib.fig.dpi) : kPrintDot;
    simplify_ = format_ != FigureFormat::Png;
    if (!figure_.page.empty()) grid_ = dot_grid(figure_, dot_);
  }
  void resume(Library&) override {}   // the screen stays in text mode all along
  void to_text(Library&) override {}

  void polyline(Library& lib, const Points& p, const LineSpec& line,
                const MarkerSpec& marker) override {
    follow_group(lib);
    PageMap map(lib);
    if (marker.code != 0) add_markers(lib, map, p, marker);
    const size_t first_stroke = figure_.items.size();
    // The fine grid in hairlines: dots of a hairline break up into specks in print and
    // vanish in a PNG.
    int32_t style = line.role == Role::FineGrid && !line.background ? 1 : paper_style(line);
    if (style == 0) return;
    Stroke stroke{{}, style, figure_colour(line.role, line.colour, paper_),
                  scale_ * line_width(line.role, fine_grid_), clip_};
    // The writers draw what their device can show of the points: kept whole until the
    // end when the device's dots are not yet known, else reduced as they come.
    std::optional<StrokeReducer> reducer;
    if (grid_) reducer.emplace(*grid_, grid_->size, simplify_, style);
    else stroke.xy.reserve(2 * static_cast<size_t>(std::max(p.n, 0)));
    Box box = kNoBox;
    size_t points = 0;
    auto finish = [&] {
      if (points > 0) {
        if (reducer) stroke.xy = reducer->take();
        add_bounds(box, stroke.clip);
        Stroke next{{}, stroke.style, stroke.colour, stroke.width, stroke.clip};
        figure_.items.emplace_back(std::move(stroke));
        stroke = std::move(next);
      }
      stroke.xy.clear();
      box = kNoBox;
      points = 0;
    };
    for (int32_t k = 1; k <= p.n; ++k) {
      double x = map.x(p.X(k)), y = map.y(p.Y(k));
      if (!usable(x, y)) {
        finish();
        continue;
      }
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      box.add(fx, fy, stroke.width);
      ++points;
      if (reducer) {
        reducer->add(fx, fy);
      } else {
        stroke.xy.push_back(fx);
        stroke.xy.push_back(fy);
      }
    }
    finish();
    if (lib.place.axis != 0 && line.role == Role::Axis)
      for (size_t k = first_stroke; k < figure_.items.size(); ++k) plan_.axis_strokes.emplace_back(k, axis_index(lib));
  }

  void marker(Library& lib, float x, float y, const MarkerSpec& marker) override {
    if (marker.code == 0) return;
    follow_group(lib);
    Points one{std::span<const float>(&x, 1), std::span<const float>(&y, 1), 1, 1, 1};
    add_markers(lib, PageMap(lib), one, marker);
  }

  void text(Library& lib, const TextSpec& t) override {
    float xd = 0, yd = 0;
    if (!std::isfinite(t.angle)) return;
    if (!text_position(lib, t.x, t.mode, true, xd) || !text_position(lib, t.y, t.mode, false, yd))
      return;
    follow_group(lib);
    PageMap map(lib);
    double px = map.x(xd), py = map.y(yd);
    if (!usable(px, py)) return;
    const double size = text_points(t.role, t.height);
    int32_t h = t.just / 10, v = t.just % 10;
    double dy = v == 1 ? 0.0 : v == 2 ? -size / 2.0 : -static_cast<double>(size);
    double a = t.angle * std::numbers::pi / 180.0;
    Label label;
    label.x = static_cast<float>(px - std::sin(a) * dy);
    label.y = static_cast<float>(py + std::cos(a) * dy);
    label.size = static_cast<float>(size);
    label.angle = t.angle;
    label.h = (h == 2 || h == 3) ? h : 1;
    label.utf8 = cp437_to_utf8(t.text);
    label.colour = figure_colour(t.role, t.colour, paper_);
    TextMetrics m = figure_text_metrics(label.utf8, size);
    label.advance = static_cast<float>(m.advance);
    plan_.texts.push_back(layout_text(lib, t.role, px, py, m));
    figure_.items.emplace_back(std::move(label));
  }

  void clip_to_grid(Library& lib, bool on) override {
    clip_ = -1;
    if (!on) return;
    Box grid = PageMap(lib).grid();
    if (grid.empty() || !usable(grid.x0, grid.y0) || !usable(grid.x1, grid.y1)) return;
    figure_.clips.push_back(grid);
    clip_ = static_cast<int32_t>(figure_.clips.size()) - 1;
  }

  void thin_lines(Library&) override { fine_grid_ = true; }

  void main_grid(Library& lib) override {
    plan_.grid = PageMap(lib).grid();
    // The layout may grow the grid into the room its texts leave: what is reduced as it
    // comes keeps to dots as much finer as the grid may grow, so what was one dot stays
    // within one.
    if (grid_) grid_ = dot_grid(figure_, dot_ / largest_grid_growth(page_, plan_.grid));
  }

  void end(Library& lib) override {
    std::string error;
    lay_out(figure_, plan_, page_);
    // A figure of a known size had its curves reduced as they came.
    if (!grid_) figure_ = reduce_figure(figure_, dot_, simplify_);
    else if (simplify_) stack_markers(figure_, dot_);
    if (!write_figure(lib.fig.file_name, lib.fig.dpi, error)) {
      lib.fig.error = lib.fig.file_name + ": " + error;
      if (!lib.fig.given_path.empty()) return;  // the command line reports it
      screen::BEEP();
      screen::console_line("");
      screen::console_line(" ***** ERROR - " + std::string(format_name(format_)) + " output to " +
                           lib.fig.file_name + " failed: " + error);
      screen::HITKEY();
    }
  }

 private:
  void add_markers(const Library& lib, const PageMap& map, const Points& p,
                   const MarkerSpec& marker) {
    // Markers are whole wherever their point is on the figure, as the PostScript page and
    // the screens draw them: clipped to the figure, never to the grid.
    Markers m{{}, paper_shape(marker), lib.SYMFAC * kFigureMarkerScale, figure_colour(marker.role, marker.colour, paper_),
              scale_ * kMarkerLineWidth, page_clip(), {}, {}};
    const double reach = marker_reach(m);
    Box box = kNoBox;
    const size_t n = static_cast<size_t>(std::max(p.n, 0));
    std::optional<MarkerReducer> reducer;
    if (grid_) reducer.emplace(*grid_, !simplify_, n);
    else m.xy.reserve(2 * n);
    size_t markers = 0;
    for (int32_t k = 1; k <= p.n; ++k) {
      double x = map.x(p.X(k)), y = map.y(p.Y(k));
      if (!usable(x, y)) continue;
      box.add(x, y, reach);
      ++markers;
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      if (reducer) {
        reducer->add(fx, fy);
      } else {
        m.xy.push_back(fx);
        m.xy.push_back(fy);
      }
    }
    if (markers == 0) return;
    if (reducer) {
      m.xy = reducer->take_xy();
      m.repeats = reducer->take_repeats();
    }
    add_bounds(box, m.clip);
    figure_.items.emplace_back(std::move(m));
  }

  // Items drawn in a new text group (a legend sample and its text) start it.
  void follow_group(const Library& lib) {
    if (lib.place.group == group_) return;
    group_ = lib.place.group;
    group_first_ = figure_.items.size();
  }

  // What the text about to be added belongs to, for the layout.
  LayoutText layout_text(const Library& lib, Role role, double px, double py, const TextMetrics& m) {
    LayoutText t;
    t.item = figure_.items.size();
    t.first = lib.place.group != 0 ? group_first_ : t.item;
    t.x = px;
    t.y = py;
    t.ascent = m.ascent;
    t.descent = m.descent;
    const TextPlace& place = lib.place;
    if (place.axis != 0 && (role == Role::Number || role == Role::Exponent || role == Role::AxisTitle)) {
      t.kind = role == Role::Number ? TextKind::Number
               : role == Role::Exponent ? TextKind::Exponent : TextKind::AxisTitle;
      t.axis = axis_index(lib);
      t.rank = place.rank;
    } else if (role == Role::PlotTitle) {
      t.kind = TextKind::PlotTitle;
    } else if (place.note_line > 0) {
      t.kind = TextKind::NoteLine;
      t.note_line = place.note_line;
    }
    return t;
  }

  // The layout's axis of the axis being drawn, added when its first text comes.
  int32_t axis_index(const Library& lib) {
    const TextPlace& place = lib.place;
    if (place.axis != axis_) {
      axis_ = place.axis;
      PageMap map(lib);
      LayoutAxis a;
      a.x_axis = place.x_axis;
      a.line = place.x_axis ? map.y(place.line) : map.x(place.line);
      a.tick_end = place.x_axis ? map.y(place.tick_end) : map.x(place.tick_end);
      a.side = place.side;
      a.far = place.far;
      plan_.axes.push_back(a);
    }
    return static_cast<int32_t>(plan_.axes.size()) - 1;
  }

  void add_bounds(const Box& box, int32_t clip) {
    figure_.bounds.add(clip >= 0 ? box.intersect(figure_.clips[static_cast<size_t>(clip)]) : box);
  }

  // The figure written through an output file, which takes the target's place only
  // when whole: a figure that cannot be written leaves nothing and replaces nothing.
  bool write_figure(const std::string& path, int32_t dpi, std::string& error) {
    int code = 0;
    auto out = platform::OutputFile::open(path, code);
    if (!out) {
      error = platform::output_error_text(code);
      return false;
    }
    bool ok = false;
    switch (format_) {
      case FigureFormat::Pdf: ok = write_pdf(figure_, *out, error); break;
      case FigureFormat::Svg: ok = write_svg(figure_, *out, error); break;
      case FigureFormat::Png: ok = write_png(figure_, *out, dpi, error); break;
    }
    if (!ok) return false;
    if (int rc = out->commit()) error = platform::output_error_text(rc);
    return error.empty();
  }

  // The clip of the whole figure, added the first time a marker needs it.
  int32_t page_clip() {
    if (page_clip_ < 0) {
      figure_.clips.push_back(page_);
      page_clip_ = static_cast<int32_t>(figure_.clips.size()) - 1;
    }
    return page_clip_;
  }

  FigureFormat format_;
  Figure figure_;
  double dot_ = kPrintDot;           // the device's dot in page points
  bool simplify_ = true;             // the line test as well (the vector formats)
  std::optional<DotGrid> grid_;      // the dots, when known before drawing
  int32_t clip_ = -1;
  int32_t page_clip_ = -1;
  Box page_{0, 0, 720, 540};
  bool paper_ = true;
  float scale_ = 1.0f;
  bool fine_grid_ = false;  // the fine grid's thin lines have begun
  LayoutPlan plan_;         // what the texts belong to, for the layout at the end
  int32_t axis_ = 0;        // the serial of the axis the layout's last axis is
  int32_t group_ = 0;       // the text group being drawn, and its first item
  size_t group_first_ = 0;
};

}  // namespace

std::unique_ptr<Backend> make_figure_backend(FigureFormat format) {
  return std::make_unique<FigureBackend>(format);
}

}  // namespace device
