// Text files from the shell: the general-file reader run without its dialogue. The
// choices the form would ask for are taken from the file itself: no key word, no lines
// skipped, mode 2 with the items the first data line holds numbers in (or those given),
// every block read past blank lines, the heading line's names as column headings.
#include "app/import_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "data/general_items.h"
#include "platform/hardware.h"
#include "platform/script_frontend.h"
#include "platform/video.h"
#include "screen/screen.h"

namespace app {
namespace {

using data::detail::LineItems;

bool is_comment(std::string_view line) {
  const size_t p = line.find_first_not_of(" \t");
  return p != std::string_view::npos && (line[p] == '#' || line[p] == '!' || line[p] == '%');
}

// The items of the first line that holds a number: those with a number or a missing
// value (a last item left empty by the line's final separator is none); and the count
// of lines, which bounds the rows.
struct Survey {
  std::vector<int32_t> items;
  int32_t lines = 0;
};

Survey survey(data::InputLines& in) {
  Survey s;
  in.rewind();
  std::string_view line;
  LineItems items;
  while (data::detail::general_view(in, line)) {
    ++s.lines;
    if (!s.items.empty() || is_comment(line) || !data::detail::holds_digit(line)) continue;
    items.split(line, data::detail::decimal_comma_line(line));
    float v = 0.0f;
    bool any = false;
    for (int32_t k = 0; k < items.count(); ++k) any = any || items.number(k, v);
    if (!any) continue;
    for (int32_t k = 0; k < items.count(); ++k) {
      const bool trailing = k + 1 == items.count() && items.ends_in_separator();
      if (items.number(k, v) || (items.missing(k) && !trailing)) s.items.push_back(k + 1);
    }
  }
  in.rewind();
  return s;
}

// A display nobody sees, for the DATA file writer's progress line.
class Headless {
 public:
  Headless()
      : hardware_(platform::hardware_for("vga")),
        video_(hardware_.text_mode),
        frontend_(video_, "", discarded_),
        toolkit_(video_, frontend_, hardware_),
        scope_(toolkit_) {
    screen::IOINIT(350);
  }

 private:
  platform::Hardware hardware_;
  platform::Video video_;
  std::ostringstream discarded_;
  platform::ScriptFrontend frontend_;
  screen::Toolkit toolkit_;
  screen::ToolkitScope scope_;
};

std::string joined(const std::vector<std::string>& rows) {
  std::string s;
  for (const std::string& r : rows) s += (s.empty() ? "" : "; ") + r;
  return s;
}

}  // namespace

bool is_data_file(data::InputLines& in) {
  const data::Version v = data::read_version(in);
  const std::string_view text = v.view();
  return text.size() >= 2 && text[0] == 'V' && text[1] >= '0' && text[1] <= '9';
}

std::optional<std::string> import_text_file(data::InputLines& file, const ImportChoice& choice,
                                            data::TableStore& store, data::PlotParams* params,
                                            std::vector<std::string>& summary) {
  std::unique_ptr<data::InputLines> cr_ended = data::detail::lines_with_cr_ends(file);
  data::InputLines& in = cr_ended ? *cr_ended : file;
  const Survey found = survey(in);
  data::detail::GeneralChoices ch;
  ch.table = 1;
  ch.mode = data::detail::CutMode::Items;
  ch.items = choice.items.empty() ? found.items : choice.items;
  ch.interactive = false;
  ch.blank_lines = data::detail::BlankLines::ReadOn;
  ch.offsets = choice.offsets;
  if (ch.items.empty()) {
    summary = {"no line holds a number"};
    if (in.trouble() == data::InputLines::Trouble::LineTooLong) summary = {"a line is longer than 1 MB"};
    return summary.front();
  }
  const int32_t columns = static_cast<int32_t>(ch.items.size());
  // Sized for the file, and never below the start-up sizes the plot layouts assume.
  store.obtain(8, std::max(found.lines, 50), std::max(columns, 6));
  data::TableWriter fresh = store.without_undo();
  fresh.clear_all();
  if (params) data::set_defaults(*params, store);
  int32_t rows = 0, cols = 0;
  data::ImportReport report;
  data::detail::read_general_lines(in, store, ch, rows, cols, report);
  fresh.set_counts(1, rows, cols);
  data::set_import_headings(fresh, 1, report);
  summary = data::import_summary(1, rows, cols, report);
  if (rows == 0) return joined(summary);
  return std::nullopt;
}

std::optional<Failure> run_import_command(const ImportRequest& request, std::ostream& messages) {
  int error = 0;
  auto in = data::InputLines::open_file(request.file, error);
  if (!in) return Failure{request.file + ": " + (error == EINVAL ? "not a regular file" : std::strerror(error)), 1};
  Headless display;
  data::TableStore store;
  std::vector<std::string> summary;
  if (auto why = import_text_file(*in, request.choice, store, nullptr, summary)) return Failure{request.file + ": " + *why, 1};
  for (const std::string& row : summary) messages << row << "\n";
  auto out = data::OutputFile::open(request.out, error);
  if (!out) return Failure{request.out + ": " + std::strerror(error), 1};
  if (int rc = data::write_data_file(*out, store); rc != 0) return Failure{request.out + ": " + std::strerror(rc), 1};
  if (int rc = out->commit(); rc != 0) return Failure{request.out + ": " + std::strerror(rc), 1};
  return std::nullopt;
}

}  // namespace app
