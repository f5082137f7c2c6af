// Line sources for the readers: an in-memory text, an input stream (files are read by
// platform::InputLines).
// Each strips the line end (LF or CR LF) and stops at a DOS end-of-file mark (Ctrl-Z),
// which old files may still carry.
#include <istream>

#include "util/format.h"

namespace util {
namespace {

constexpr char kEndOfFileMark = '\x1a';

void strip_cr(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Cuts `line` at an end-of-file mark; true when there was one.
bool cut_at_end_mark(std::string& line) {
  size_t mark = line.find(kEndOfFileMark);
  if (mark == std::string::npos) return false;
  line.resize(mark);
  return true;
}

// Finishes a line just taken: returns whether it counts as a line, and sets `done`
// at an end-of-file mark (the text before a mark on the same line still counts).
bool finish_line(std::string& line, bool& done) {
  if (cut_at_end_mark(line)) {
    done = true;
    if (line.empty()) return false;
  }
  strip_cr(line);
  return true;
}

}  // namespace

bool LineSource::next_view(std::string_view& line) {
  if (!next_line(held_)) return false;
  line = held_;
  return true;
}

bool StringLines::next_line(std::string& line) {
  if (pos_ >= text_.size()) return false;
  size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  line.assign(text_.substr(pos_, end - pos_));
  pos_ = end + 1;
  bool done = false;
  bool is_line = finish_line(line, done);
  if (done) pos_ = text_.size();
  return is_line;
}

bool StreamLines::next_line(std::string& line) {
  if (done_) return false;
  if (!std::getline(in_, line)) {
    done_ = true;
    failed_ = in_.bad();
    return false;
  }
  return finish_line(line, done_);
}

}  // namespace util
