// Line keys and the messages that end a read of a DATA or PLOT PARAMETERS file.
#include "data/read_support.h"

#include "data/report.h"

namespace data::detail {

// The status of the key item decides the result. End is passed back as it is. Any other failure
// still returns Ok with last_key counted on by one, so only the end of input stops a read at a
// key. For example, key 7 followed by an unreadable item leaves last_key at 8.
util::ReadStatus RecordReader::key() {
  int32_t k = 0;
  util::ReadStatus st = ff_.read(k);
  if (st == util::ReadStatus::End) return st;
  last_key = st == util::ReadStatus::Ok ? k : last_key + 1;  // "****" stands for a big key
  return util::ReadStatus::Ok;
}

void unreadable(const RecordReader& r) {
  // Sent through free_line, so a live ReportSink collects the message instead of the screen
  // showing it.
  free_line({" ERROR encountered reading data to be plotted at line # ", r.last_key});
  read_error_pause();
}

void ended_early(const RecordReader& r) {
  free_line({" END of data file encountered before all expected data read."});
  free_line({" At line # ", r.last_key});
  read_error_pause();
}

void input_trouble(const RecordReader& r) {
  if (r.trouble() == InputLines::Trouble::LineTooLong) {
    // The limit is cast to int32_t so that it prints as an integer item.
    free_line({" ERROR - a line longer than ", static_cast<int32_t>(r.line_limit()),
               " characters after line # ", r.last_key});
    read_error_pause();
  } else {
    unreadable(r);
  }
}

std::string columns(std::string_view record, size_t first, size_t width) {
  // `first` counts from 1. A start past the record's end gives all blanks. For example, "ABCDEF"
  // with first 5 and width 4 gives "EF  ".
  std::string text = first - 1 < record.size() ? std::string(record.substr(first - 1, width)) : "";
  text.resize(width, ' ');
  return text;
}

}  // namespace data::detail
