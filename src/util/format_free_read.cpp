// Free-form (list-directed) reading: items separated by blanks, tabs or commas,
// taken across lines; each statement starts on a fresh record.
#include <cctype>
#include <cstdint>

#include "util/format_internal.h"

namespace util {
namespace {

// Blank, comma or tab, as one test on a bit mask rather than three comparisons.
constexpr uint64_t kSeparators = uint64_t{1} << ' ' | uint64_t{1} << ',' | uint64_t{1} << '\t';
bool is_separator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 64 && (kSeparators >> u & 1) != 0;
}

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

bool FreeFormReader::to_item() {
  for (;;) {
    if (!have_line_) {
      if (!lines_.next_view(line_)) return false;
      ++line_no_;
      have_line_ = true;
      pos_ = 0;
    }
    const char* p = line_.data() + pos_;
    const char* const end = line_.data() + line_.size();
    while (p < end && is_separator(*p)) ++p;
    pos_ = static_cast<size_t>(p - line_.data());
    if (p < end) return true;
    have_line_ = false;  // the record is used up: the item continues on the next line
  }
}

std::string_view FreeFormReader::take_item() {
  const char* const start = line_.data() + pos_;
  const char* const end = line_.data() + line_.size();
  const char* p = start;
  while (p < end && !is_separator(*p)) ++p;
  pos_ = static_cast<size_t>(p - line_.data());
  // A used-up record stays current, so that the next statement skips nothing more.
  return {start, static_cast<size_t>(p - start)};
}

bool FreeFormReader::next_token(std::string_view& token) {
  if (!to_item()) return false;
  token = take_item();
  return true;
}

ReadStatus FreeFormReader::read(int32_t& value) {
  std::string_view token;
  if (!next_token(token)) return ReadStatus::End;
  return detail::parse_int(token, value) ? ReadStatus::Ok : ReadStatus::Error;
}

ReadStatus FreeFormReader::read(float& value) {
  if (!to_item()) return ReadStatus::End;
  // A plain number is converted as it is scanned, its characters looked at once; any
  // other item is cut out and read whole.
  const char* const end = line_.data() + line_.size();
  float v = 0.0f;
  const char* const stop = detail::scan_exact_real(line_.data() + pos_, end, 0, 0, v);
  if (stop && (stop == end || is_separator(*stop))) {
    pos_ = static_cast<size_t>(stop - line_.data());
    value = v;
    return ReadStatus::Ok;
  }
  return detail::parse_real(take_item(), 0, 0, value) ? ReadStatus::Ok : ReadStatus::Error;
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
