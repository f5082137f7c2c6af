// Internals shared by the DATA and PLOT PARAMETERS readers: the record reader that
// remembers the line key last read for messages, and the messages of a stopped read.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/fileio.h"
#include "util/format.h"

namespace data::detail {

// Thrown inside a reader once its read is abandoned and the message shown.
struct ReadStopped {};

class RecordReader {
 public:
  explicit RecordReader(InputLines& in) : in_(in), ff_(in) {}
  void begin_statement() { ff_.begin_statement(); }
  // A line key: whatever item stands there (a number, asterisks); keys are never
  // compared. A number is remembered for messages, anything else counts one on.
  util::ReadStatus key();
  util::ReadStatus read(int32_t& v) { return ff_.read(v); }
  util::ReadStatus read(float& v) { return ff_.read(v); }
  util::ReadStatus read(bool& v) { return ff_.read(v); }
  util::ReadStatus record(std::string& text) { return ff_.read_record(text); }
  InputLines::Trouble trouble() const { return in_.trouble(); }
  size_t line_limit() const { return in_.limit(); }
  int32_t last_key = 0;

 private:
  InputLines& in_;
  util::FreeFormReader ff_;
};

// " ERROR encountered reading data to be plotted at line # " and the key, the pause.
void unreadable(const RecordReader& r);
// " END of data file encountered before all expected data read.", " At line # ", pause.
void ended_early(const RecordReader& r);
// A read error or an over-long line met where the input ended: its message, the pause.
void input_trouble(const RecordReader& r);

// The record text of width `width` starting at column `first` (1-based), blank-padded.
std::string columns(std::string_view record, size_t first, size_t width);

}  // namespace data::detail
