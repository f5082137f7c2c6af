// `miradox plot`: the DATA and PLOT PARAMETERS files read by the File/Storage readers and
// the plot drawn by the plot driver, exactly as D draws it, over a display nobody sees.
// The display's keyboard has no keys but the answers to the paper devices' set-up
// questions: anything else that waits for a key ends the run, and what the screen then
// says is the reason given. The figure is written beside OUT and renamed into place.
#include "app/plot_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/plot_output.h"
#include "data/data.h"
#include "device/device.h"
#include "plot/limits.h"
#include "plot/plot.h"
#include "platform/hardware.h"
#include "platform/script_frontend.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Thrown by the display when the program wants a key it was not given.
struct KeyWanted {};

// The display's keyboard: the set-up answers, nothing more. The program's pause offers
// to run a command; here that would run an answer meant for a question, so the display
// refuses to hand the terminal over and the run stops instead.
class AnswersOnly : public platform::ScriptFrontend {
 public:
  using ScriptFrontend::ScriptFrontend;
  void suspend() override { throw KeyWanted{}; }
};

// What the program said before it waited, as one line: the last error message on the
// screen (with its continuation lines), else the last line that is not a key prompt.
std::string screen_reason(const platform::Video& video) {
  std::istringstream rows(platform::screen_text(video));
  std::string row, message, last;
  bool in_error = false;
  while (std::getline(rows, row)) {
    if (row == "----") break;
    size_t b = row.find_first_not_of(' ');
    if (b == std::string::npos) {
      in_error = false;
      continue;
    }
    std::string text = row.substr(b);
    if (text.starts_with("Pause -") || text.starts_with("Hit any key")) {
      in_error = false;
      continue;
    }
    if (text.find("ERROR") != std::string::npos) {
      while (!text.empty() && (text[0] == '*' || text[0] == ' ')) text.erase(0, 1);
      message = text;
      in_error = true;
    } else if (in_error) {
      message += " " + text;
    }
    last = text;
  }
  if (!message.empty()) return message;
  return last.empty() ? "the plot stopped for a key" : last;
}

Failure file_failure(const std::string& name, const std::string& reason, int status = 1) {
  return Failure{name + ": " + reason, status};
}

// A scratch directory with a short path: the paper devices' set-up reads a file name of
// 48 characters at most. Removed with everything in it when dropped.
struct Scratch {
  Scratch() {
    char templ[] = "/tmp/miradox-XXXXXX";
    if (mkdtemp(templ)) dir = templ;
  }
  ~Scratch() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string dir;
};

// Copies `from` next to `to` and renames it over `to`, so `to` is either the old file or
// the whole new one.
std::optional<std::string> move_into_place(const std::string& from, const std::string& to) {
  std::error_code ec;
  const std::string part = to + ".part";
  fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(part, to, ec);
  if (!ec) return std::nullopt;
  fs::remove(part, ec);
  return "cannot write the file (" + ec.message() + ")";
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

void print_fits(std::ostream& out, const data::PlotParams& p, const plot::PlotState& state) {
  out << "curve  fit         degree  constants  status\n";
  for (int i = 0; i < data::NCURV; ++i) {
    const fitinfo::CurveFit& f = state.fits[static_cast<size_t>(i)];
    if (!f.fitted) continue;
    out << std::setw(5) << i + 1 << "  " << std::left << std::setw(10) << fit_name(p.IFTYP[i])
        << std::right << "  " << std::setw(6) << f.NDEG << " ";
    for (int k = 0; k <= f.NDEG && k < fit::MAXC; ++k)
      out << " " << std::setprecision(10) << std::defaultfloat << f.A[static_cast<size_t>(k)];
    out << "  " << (f.usable() ? "ok" : "failed (" + std::to_string(f.ISTAT) + ")") << "\n";
  }
}

// The run itself, over a display of its own; the failure, if any.
class PlotRun {
 public:
  PlotRun(const PlotRequest& r, const OutputDevice& device, const std::string& scratch_file)
      : request_(r),
        device_(device),
        hardware_(platform::hardware_for("vga")),
        video_(hardware_.text_mode),
        frontend_(video_, setup_answers(device, scratch_file, r.portrait), discarded_),
        toolkit_(video_, frontend_, hardware_),
        scope_(toolkit_) {
    frontend_.on_exhausted([] { throw KeyWanted{}; });
    screen::IOINIT(350);
  }

  std::optional<Failure> run(data::InputLines& data_in, data::InputLines& param_in) {
    std::string stage = request_.data;
    try {
      const data::Version data_version = data::read_version(data_in);
      auto extent = data::data_file_extent(data_in, data_version);
      if (!extent) return file_failure(request_.data, screen_reason(video_));
      // Sized for the file, and never below the start-up sizes the plot layouts assume.
      store_.obtain(std::max(extent->tables, 8), std::max(extent->rows, 50), std::max(extent->cols, 6));
      store_.clear_all();
      data::set_defaults(params_, store_);  // empties the tables: before they are read
      if (!data::read_data_file(data_in, data_version, store_))
        return file_failure(request_.data, screen_reason(video_));
      stage = request_.params;
      const plot::ItemColours items = data::set_device_defaults(params_, device_.IDEV, false);
      if (!data::read_param_file(param_in, data::read_version(param_in), params_))
        return file_failure(request_.params, screen_reason(video_));
      if (request_.auto_limits) plot::set_all_round_limits(params_, store_);
      for (const std::string& line : plot::points_outside_limits(params_, store_))
        warnings_ += line + "\n";
      stage = request_.out;
      plot::DOPLOT(plot::Mode::Plot, device_.IDEV, store_, params_, items, lib_, state_);
    } catch (const KeyWanted&) {
      // Messages after a finished plot (a fit that failed) leave the figure as it is.
      if (stage != request_.out || state_.after_plot.empty() || lib_.backend)
        return file_failure(stage, screen_reason(video_));
      for (const std::string& line : state_.after_plot) warnings_ += line + "\n";
    } catch (const screen::ProgramStop& stop) {
      return file_failure(stage, stop.what());
    }
    if (!lib_.fig.error.empty()) return Failure{lib_.fig.error, 1};
    return std::nullopt;
  }

  device::Library& lib() { return lib_; }
  const data::PlotParams& params() const { return params_; }
  const plot::PlotState& state() const { return state_; }
  const std::string& warnings() const { return warnings_; }

 private:
  const PlotRequest& request_;
  OutputDevice device_;
  platform::Hardware hardware_;
  platform::Video video_;
  std::ostringstream discarded_;
  AnswersOnly frontend_;
  screen::Toolkit toolkit_;
  screen::ToolkitScope scope_;
  data::TableStore store_;
  data::PlotParams params_;
  device::Library lib_;
  plot::PlotState state_;
  std::string warnings_;
};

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

  Scratch scratch;
  if (scratch.dir.empty()) return file_failure("/tmp", std::strerror(errno));
  const std::string ext = fs::path(request.out).extension().string();
  const std::string scratch_file = scratch.dir + "/figure" + ext;
  PlotRun run(request, *device, scratch_file);
  run.lib().fig.given_path = scratch_file;
  run.lib().fig.dpi = request.dpi;
  run.lib().fig.width = request.width;
  run.lib().fig.height = request.height;
  run.lib().fig.line_scale = request.line_width;
  run.lib().fig.paper_colours = request.paper_colours;
  if (auto failure = run.run(*data_in, *param_in)) return failure;
  std::error_code ec;
  if (!fs::is_regular_file(scratch_file, ec))
    return file_failure(request.out, "the plot wrote nothing");
  if (auto error = move_into_place(scratch_file, request.out)) return file_failure(request.out, *error);
  if (!run.warnings().empty()) std::cerr << run.warnings();
  if (request.fits) print_fits(fits, run.params(), run.state());
  return std::nullopt;
}

}  // namespace app
