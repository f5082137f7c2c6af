// Free-form (list-directed) reading: items separated by blanks, tabs or commas,
// taken across lines; each statement starts on a fresh record.
#include <cctype>

#include "util/format_internal.h"

namespace util {
namespace {

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// T or F after an optional period, whatever follows (.TRUE., .F., true).
bool parse_logical(std::string_view token, bool& value) {
  if (!token.empty() && token[0] == '.') token.remove_prefix(1);
  if (token.empty()) return false;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
  if (c != 'T' && c != 'F') return false;
  value = c == 'T';
  return true;
}

}  // namespace

void FreeFormReader::begin_statement() {
  // What the previous statement left of its last record is not read.
  have_line_ = false;
}

bool FreeFormReader::next_token(std::string_view& token) {
  for (;;) {
    if (!have_line_) {
      if (!lines_.next_line(line_)) return false;
      ++line_no_;
      have_line_ = true;
      pos_ = 0;
    }
    while (pos_ < line_.size() && is_separator(line_[pos_])) ++pos_;
    if (pos_ < line_.size()) break;
    have_line_ = false;  // the record is used up: the item continues on the next line
  }
  size_t start = pos_;
  while (pos_ < line_.size() && !is_separator(line_[pos_])) ++pos_;
  token = std::string_view(line_).substr(start, pos_ - start);
  // A used-up record stays current, so that the next statement skips nothing more.
  return true;
}

ReadStatus FreeFormReader::read(int32_t& value) {
  std::string_view token;
  if (!next_token(token)) return ReadStatus::End;
  return detail::parse_int(token, value) ? ReadStatus::Ok : ReadStatus::Error;
}

ReadStatus FreeFormReader::read(float& value) {
  std::string_view token;
  if (!next_token(token)) return ReadStatus::End;
  return detail::parse_real(token, 0, 0, value) ? ReadStatus::Ok : ReadStatus::Error;
}

ReadStatus FreeFormReader::read(bool& value) {
  std::string_view token;
  if (!next_token(token)) return ReadStatus::End;
  return parse_logical(token, value) ? ReadStatus::Ok : ReadStatus::Error;
}

ReadStatus FreeFormReader::skip() {
  std::string_view token;
  return next_token(token) ? ReadStatus::Ok : ReadStatus::End;
}

ReadStatus FreeFormReader::read_record(std::string& record) {
  have_line_ = false;  // a record read whole is a statement of its own
  if (!lines_.next_line(record)) return ReadStatus::End;
  ++line_no_;
  return ReadStatus::Ok;
}

}  // namespace util
