// Line sources for the readers: an in-memory text, an open C file, an input stream.
// Each strips the line end (LF or CR LF) and stops at a DOS end-of-file mark (Ctrl-Z),
// which old files may still carry.
#include <istream>

#include "util/format.h"

namespace util {
namespace {

constexpr char kEndOfFileMark = '\x1a';
constexpr size_t kBlockSize = 1 << 16;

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

bool FileLines::refill() {
  if (eof_) return false;
  block_.resize(kBlockSize);
  size_t n = std::fread(block_.data(), 1, kBlockSize, file_);
  block_.resize(n);
  pos_ = 0;
  if (n == 0) {
    eof_ = true;
    failed_ = std::ferror(file_) != 0;
  }
  return n > 0;
}

bool FileLines::next_line(std::string& line) {
  if (done_) return false;
  line.clear();
  bool any = false;  // bytes of this line seen (a last line may lack its line end)
  for (;;) {
    if (pos_ == block_.size() && !refill()) {
      done_ = true;
      if (!any) return false;
      break;
    }
    size_t nl = block_.find('\n', pos_);
    size_t end = nl == std::string::npos ? block_.size() : nl;
    line.append(block_, pos_, end - pos_);
    any = true;
    pos_ = nl == std::string::npos ? end : nl + 1;
    if (nl != std::string::npos) break;
  }
  return finish_line(line, done_);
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
