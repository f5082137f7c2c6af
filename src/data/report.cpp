// Console messages shared by the DATA and PLOT PARAMETERS readers and writers.
#include "data/report.h"

#include <cerrno>

#include "screen/screen.h"

namespace data {

namespace {

// The innermost live ReportSink; null sends messages to the console. Each sink restores the one
// before it when destroyed, so sinks must end in the reverse order of their creation.
ReportSink* g_sink = nullptr;

void report(std::initializer_list<util::Item> items, bool progress) {
  // util::free_form turns the items into one or more records; each record goes whole to the sink
  // or to the console.
  for (std::string& record : util::free_form(items)) {
    if (g_sink) g_sink->add(std::move(record), progress);
    else screen::console_line(record);
  }
}

std::string trimmed(std::string_view text) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  // For example, "  AB C " becomes "AB C"; all blanks give an empty string.
  return std::string(text.substr(b, text.find_last_not_of(' ') - b + 1));
}

}  // namespace

ReportSink::ReportSink() : previous_(g_sink) { g_sink = this; }
ReportSink::~ReportSink() { g_sink = previous_; }

void ReportSink::add(std::string line, bool progress) {
  // A progress line drops what was collected and is not kept itself, so reason() holds only the
  // messages after the last progress line.
  if (progress) lines_.clear();
  else lines_.push_back(std::move(line));
}

std::string ReportSink::reason() const {
  std::string text;
  // For example, " END of data file..." and " At line # 12" join to "END of data file... At line #
  // 12"; blank lines are skipped.
  for (const std::string& line : lines_) {
    std::string t = trimmed(line);
    if (t.empty()) continue;
    if (!text.empty()) text += ' ';
    text += t;
  }
  return text;
}

void free_line(std::initializer_list<util::Item> items) { report(items, false); }

void progress_line(std::string_view text) { report({text}, true); }

void read_error_pause() {
  // With a sink installed the read ends silently; the collected lines carry the reason.
  if (!g_sink) screen::PAUSE(" READ ERROR");
}

void show_write_error(std::string_view what, int code) {
  screen::CLS();
  screen::console_line("");
  screen::console_line(std::string(" ***** ERROR - Writing ") + std::string(what) +
                       " - IOVAL=" + int_text(code, 8));
  screen::console_line(" Check disk and try again ");
  // ENOSPC is the errno for no space left on the device.
  if (code == ENOSPC) {
    screen::console_line("");
    screen::console_line(" (Disk is full)");
  }
  screen::HITKEY();
}

std::string int_text(int64_t value, int width) {
  std::string s;
  util::edit_i(s, value, width);
  return s;
}

}  // namespace data
