// `miradox plot`: the DATA and PLOT PARAMETERS files read by the File/Storage readers and
// the plot drawn by the plot driver, exactly as D draws it, over a display nobody sees.
// Every device takes its set-up from a record (the output file, the orientation, the
// plotter's answers), so no question is asked; the display's keyboard has no keys and
// anything that waits for one ends the run, with what the program said before as the
// reason (the readers' report sink, the console copy). OUT is written through an output
// file in its own folder, which takes OUT's place only when the figure is whole.
#include "app/plot_command.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/import_command.h"
#include "app/plot_output.h"
#include "data/data.h"
#include "data/report.h"
#include "device/device.h"
#include "plot/limits.h"
#include "plot/plot.h"
#include "platform/files.h"
#include "platform/hardware.h"
#include "platform/script_frontend.h"
#include "platform/video.h"
#include "screen/console_copy.h"
#include "screen/screen.h"

namespace app {

namespace {

// Thrown by the display when the program wants a key.
struct KeyWanted {};

// The display's keyboard: no keys at all. The program's pause offers to run a command;
// the display refuses to hand the terminal over, so the run stops there too.
class NoKeys : public platform::ScriptFrontend {
 public:
  using ScriptFrontend::ScriptFrontend;
  void suspend() override { throw KeyWanted{}; }
};

Failure file_failure(const std::string& name, const std::string& reason, int status = 1) {
  return Failure{name + ": " + reason, status};
}

// What was said before a stop, or `otherwise` when nothing was.
std::string said(const std::string& text, std::string_view otherwise) {
  return text.empty() ? std::string(otherwise) : text;
}

// Opens an input file for the readers; the reason when it cannot be read.
std::unique_ptr<data::InputLines> open_input(const std::string& path, std::string& reason) {
  int error = 0;
  auto in = data::InputLines::open_file(path, error);
  if (!in) reason = error == EINVAL ? "not a regular file" : std::strerror(error);
  return in;
}

std::string_view fit_name(int32_t type) {
  switch (type) {
    case data::fittype::Polynomial: return "polynomial";
    case data::fittype::LogLog: return "log-log";
    default: return "";
  }
}

// A number as --fits prints it: 10 significant digits, or "-" where it is not known.
std::string fit_number(double v, bool known) {
  if (!known) return "-";
  std::ostringstream text;
  text << std::setprecision(10) << std::defaultfloat << v;
  return text.str();
}

void print_fits(std::ostream& out, const data::PlotParams& p, const plot::PlotState& state) {
  out << "curve  fit         degree  points  residual-sd  constants +- standard errors  status\n";
  for (int i = 0; i < data::NCURV; ++i) {
    const fitinfo::CurveFit& f = state.fits[static_cast<size_t>(i)];
    if (!f.fitted) continue;
    const fit::FitSpread& spread = f.spread;
    out << std::setw(5) << i + 1 << "  " << std::left << std::setw(10) << fit_name(p.IFTYP[i])
        << std::right << "  " << std::setw(6) << f.NDEG << "  " << std::setw(6) << spread.points
        << "  " << std::left << std::setw(11) << fit_number(spread.residual_sd, spread.known)
        << std::right;
    for (int k = 0; k <= f.NDEG && k < fit::MAXC; ++k) {
      const size_t at = static_cast<size_t>(k);
      out << "  " << fit_number(f.A[at], true) << " +- " << fit_number(spread.SE[at], spread.known);
    }
    out << "  " << (f.usable() ? "ok" : "failed (" + std::to_string(f.ISTAT) + ")") << "\n";
  }
}

// A curve's table that holds no rows, as "table T (curve C) holds no rows"; empty when
// every curve that is drawn has rows to draw.
std::string empty_table(const data::TableStore& store, const data::PlotParams& p) {
  for (int i = 0; i < data::NCURV; ++i) {
    if (p.IXTBL[i] == 0 || p.IYTBL[i] == 0) continue;  // not drawn
    for (int32_t t : {p.IXTBL[i], p.IYTBL[i]})
      if (t >= 1 && t <= store.MAXTAB && store.rows(t) == 0)
        return "table " + std::to_string(t) + " (curve " + std::to_string(i + 1) + ") holds no rows";
  }
  return {};
}

// The paper devices' set-up as a user keeping the defaults answers it.
device::PaperSetup paper_setup(const PlotRequest& r) {
  device::PaperSetup s;
  s.file_path = r.out;
  s.orientation = r.portrait ? 'P' : 'L';
  s.pen_velocity = plot::kDefaultVelocity;
  s.plotter_model = 1;
  s.grid_style = 'S';
  s.pen_map_kept = true;
  s.ready_waived = true;
  return s;
}

// The run itself, over a display of its own; the failure, if any.
class PlotRun {
 public:
  PlotRun(const PlotRequest& r, const OutputDevice& device)
      : request_(r),
        device_(device),
        hardware_(platform::hardware_for("vga")),
        video_(hardware_.text_mode),
        frontend_(video_, "", discarded_),
        toolkit_(video_, frontend_, hardware_),
        scope_(toolkit_) {
    frontend_.on_exhausted([] { throw KeyWanted{}; });
    screen::IOINIT(350);
    if (device.figure) {
      lib_.fig.given_path = r.out;
      lib_.fig.dpi = r.dpi;
      lib_.fig.width = r.width;
      lib_.fig.height = r.height;
      lib_.fig.line_scale = r.line_width;
      lib_.fig.paper_colours = r.paper_colours;
    } else {
      lib_.paper = paper_setup(r);
    }
    state_.fit_spread = r.fits;
  }

  std::optional<Failure> run(data::InputLines& data_in, data::InputLines& param_in) {
    std::string stage = request_.data;
    data::ReportSink report;
    screen::ConsoleCopy console;
    try {
      if (!is_data_file(data_in)) {  // a text file: its numbers into table 1, as import reads them
        std::vector<std::string> summary;
        if (auto why = import_text_file(data_in, {}, store_, &params_, summary))
          return file_failure(request_.data, *why);
        for (const std::string& row : summary) std::cerr << row << "\n";
      } else {
      const data::Version data_version = data::read_version(data_in);
      // The file is read and converted once: its tables are kept as read while the
      // store's size is found, and stored from there.
      data::DataFileCopy tables;
      auto extent = data::data_file_extent(data_in, data_version, &tables);
      if (!extent) return file_failure(request_.data, said(report.reason(), "not a DATA file"));
      // Sized for the file, and never below the start-up sizes the plot layouts assume.
      store_.obtain(std::max(extent->tables, 8), std::max(extent->rows, 50), std::max(extent->cols, 6));
      store_.without_undo().clear_all();
      data::set_defaults(params_, store_);  // empties the tables: before they are read
      if (!data::store_data_copy(tables, store_))
        return file_failure(request_.data, said(report.reason(), "not a DATA file"));
      }
      stage = request_.params;
      const plot::ItemColours items = data::set_device_defaults(params_, device_.IDEV, false);
      if (!data::read_param_file(param_in, data::read_version(param_in), params_))
        return file_failure(request_.params, said(report.reason(), "not a PLOT PARAMETERS file"));
      if (std::string empty = empty_table(store_, params_); !empty.empty())
        return file_failure(request_.data, empty);
      if (request_.auto_limits) plot::set_all_round_limits(params_, store_);
      for (const std::string& line : plot::points_outside_limits(params_, store_))
        warnings_ += line + "\n";
      stage = request_.out;
      console.clear();
      plot::DOPLOT(plot::Mode::Plot, device_.IDEV, store_, params_, items, lib_, state_);
    } catch (const KeyWanted&) {
      // Messages after a finished plot (a fit that failed) leave the figure as it is.
      if (stage != request_.out || state_.after_plot.empty() || lib_.backend)
        return file_failure(stage, said(said(report.reason(), console.message()),
                                        "the plot stopped for a key"));
      for (const std::string& line : state_.after_plot) warnings_ += line + "\n";
    } catch (const screen::ProgramStop& stop) {
      return file_failure(stage, stop.what());
    }
    if (!lib_.fig.error.empty()) return Failure{lib_.fig.error, 1};
    if (!lib_.paper.error.empty()) return Failure{lib_.paper.error, 1};
    return std::nullopt;
  }

  const data::PlotParams& params() const { return params_; }
  const plot::PlotState& state() const { return state_; }
  const std::string& warnings() const { return warnings_; }

 private:
  const PlotRequest& request_;
  OutputDevice device_;
  platform::Hardware hardware_;
  platform::Video video_;
  std::ostringstream discarded_;
  NoKeys frontend_;
  screen::Toolkit toolkit_;
  screen::ToolkitScope scope_;
  data::TableStore store_;
  data::PlotParams params_;
  device::Library lib_;
  plot::PlotState state_;
  std::string warnings_;
};

// Why OUT cannot be the plot's output, found before anything is drawn: one of the inputs
// under another name, or a file or folder that cannot be written.
std::optional<Failure> refused_output(const PlotRequest& r) {
  for (const std::string& input : {r.data, r.params})
    if (platform::same_file(r.out, input)) return file_failure(r.out, "is one of the input files");
  int error = 0;
  if (!platform::OutputFile::open(r.out, error)) return file_failure(r.out, platform::output_error_text(error));
  return std::nullopt;
}

}  // namespace

std::optional<Failure> run_plot_command(const PlotRequest& request, std::ostream& fits) {
  const std::optional<OutputDevice> device = device_for_output(request.out);
  if (!device)
    return file_failure(request.out,
                        "unknown kind of output (use .pdf .svg .png .ps .eps .hpgl .hgl or .pcl)");
  std::string reason;
  auto data_in = open_input(request.data, reason);
  if (!data_in) return file_failure(request.data, reason);
  auto param_in = open_input(request.params, reason);
  if (!param_in) return file_failure(request.params, reason);
  if (auto refused = refused_output(request)) return refused;
  // Nothing shows and nothing is to be recovered: a signal only removes the output's
  // temporary file, if it has a name, and ends the run.
  platform::remove_output_temporaries_on_signals();

  PlotRun run(request, *device);
  if (auto failure = run.run(*data_in, *param_in)) return failure;
  if (!platform::file_exists(request.out)) return file_failure(request.out, "the plot wrote nothing");
  if (!run.warnings().empty()) std::cerr << run.warnings();
  if (request.fits) print_fits(fits, run.params(), run.state());
  return std::nullopt;
}

}  // namespace app
