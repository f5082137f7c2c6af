// Console messages of the file readers and writers: free-form lines (the layout of
// free-form records, so " READING GRID..." shows with a leading blank), the read-error
// ending with the run-time pause, the write-error screen.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "util/format.h"

namespace data {

// Where the readers' messages go instead of the screen while one is alive (the command
// line, which shows no screen, installs one around its reads). A read error then ends the
// read without the pause; the messages since the last progress line say why it stopped.
class ReportSink {
 public:
  ReportSink();   // takes the messages from now on
  ~ReportSink();  // gives them back to whatever took them before
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;
  void add(std::string line, bool progress);
  // The messages of the last stop as one line (blanks trimmed, lines joined by a blank);
  // empty when the readers said nothing since their last progress line.
  std::string reason() const;

 private:
  std::vector<std::string> lines_;
  ReportSink* previous_ = nullptr;
};

// Writes the items as one free-form statement, one console line per record.
void free_line(std::initializer_list<util::Item> items);
// A progress line of a reader (" READING GRID..."): shown as free_line shows it.
void progress_line(std::string_view text);
// Ends a read: the run-time pause with " READ ERROR".
void read_error_pause();
// The failed-write screen: what = "DATA info" or "PLOT PARAMETERS", code the I/O error.
void show_write_error(std::string_view what, int code);
// An integer right-aligned in `width` columns (asterisks when it does not fit).
std::string int_text(int64_t value, int width);

}  // namespace data
