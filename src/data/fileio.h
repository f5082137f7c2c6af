// Files as the data readers and writers use them.
//
// InputLines: the lines of a file (or of an in-memory text), CR LF or LF ended, with a
// limit on the length of a line, so that no input can make a reader hold an unbounded
// line; it tells the end of the input from a read error or an over-long line. The file
// is closed when the object goes, so an abandoned read never leaves it open.
//
// OutputFile: a file written safely. The bytes go to a temporary file in the target's
// directory; only commit() puts it in the target's place (flushed to the disk, then
// renamed over the old file), so a write that fails half-way leaves the old file as it
// was. An OutputFile dropped without commit() removes its temporary file.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "util/format.h"

namespace data {

// Where the bytes of a file go: write() returns 0 or the I/O error code (errno).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual int write(std::string_view bytes) = 0;
};

// A sink that keeps the bytes in memory (tests, benchmarks).
class StringSink : public ByteSink {
 public:
  int write(std::string_view bytes) override {
    text += bytes;
    return 0;
  }
  std::string text;
};

class InputLines : public util::LineSource {
 public:
  enum class Trouble { None, ReadError, LineTooLong };
  static constexpr size_t kDefaultLimit = 65536;

  // Opens `path` for reading; null with `error` (errno) when it cannot be opened.
  static std::unique_ptr<InputLines> open_file(const std::string& path, int& error);
  // The lines of an in-memory text.
  explicit InputLines(std::string text);
  ~InputLines() override;
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line without its line end; false at the end of the input, at a DOS
  // end-of-file mark (Ctrl-Z), or on trouble().
  bool next_line(std::string& line) override;
  // Back to the first line.
  void rewind();
  // Lines longer than `max_chars`: cut to it when `cut`, else the reading stops with
  // Trouble::LineTooLong.
  void set_limit(size_t max_chars, bool cut);
  Trouble trouble() const { return trouble_; }
  size_t limit() const { return limit_; }

 private:
  InputLines() = default;
  bool refill();
  std::FILE* file_ = nullptr;
  std::string block_;
  size_t pos_ = 0;
  bool eof_ = false;   // no more bytes to fetch
  bool done_ = false;  // no more lines
  Trouble trouble_ = Trouble::None;
  size_t limit_ = kDefaultLimit;
  bool cut_ = false;
};

class OutputFile : public ByteSink {
 public:
  // Prepares to write `path`: null with `error` (errno) when the target cannot be written
  // (its directory is missing or closed to us, the target is a directory or read-only).
  static std::unique_ptr<OutputFile> open(const std::string& path, int& error);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int write(std::string_view bytes) override;
  // Flushes the file to the disk and puts it in the target's place; 0 or errno.
  int commit();

 private:
  OutputFile(std::string target, std::string temp, int fd)
      : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}
  void abandon();
  std::string target_, temp_;
  int fd_ = -1;
};

// The host path of a 48-character file name field: blanks around it cut, the fixed
// drive prefix and backslashes as the directory services take them. Empty when the
// name names another drive.
std::string file_path(std::string_view name);
bool file_exists(const std::string& path);

}  // namespace data
