// Files as the program reads and writes them, over the system's file calls.
//
// InputLines: the lines of a file (or of an in-memory text), CR LF or LF ended, with a
// limit on the length of a line, so that no input can make a reader hold an unbounded
// line; it tells the end of the input from a read error or an over-long line. The file
// is closed when the object goes, so an abandoned read never leaves it open.
//
// OutputFile: a file written safely. The bytes go to a temporary file in the target's
// directory, unnamed where the file system allows it; only commit() gives it the
// target's place (flushed to the disk, then renamed over the old file), so a write that
// fails or is killed half-way leaves the old file as it was and no temporary file
// behind. A temporary file is only ever created new (O_TMPFILE, or O_CREAT|O_EXCL), so
// nothing planted under its name is written through. Where it needs a name
// ("NAME.mx~PID-N", marked as the program's own), the program's termination path removes
// it (remove_output_temporaries), and the next store of NAME removes those left by a
// process that no longer runs.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer.h"  // ByteSink, the one interface output bytes go through
#include "util/format.h"

namespace platform {

class InputLines final : public util::LineSource {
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
  // A line that lies whole in the block read, without an end-of-file mark and within the
  // limit, is shown where it lies; any other is taken as next_line takes it. Inline: an
  // import takes it for every line of a file.
  bool next_view(std::string_view& line) override {
    if (!done_ && pos_ < block_.size()) {
      const char* const start = block_.data() + pos_;
      if (const void* nl = std::memchr(start, '\n', block_.size() - pos_)) {
        const size_t end = static_cast<size_t>(static_cast<const char*>(nl) - block_.data());
        if (mark_ < pos_) mark_ = find_mark(pos_);
        size_t n = end - pos_;
        if (n > 0 && start[n - 1] == '\r') --n;
        if (mark_ > end && n <= limit_) {
          line = std::string_view(start, n);
          pos_ = end + 1;
          return true;
        }
      }
    }
    return LineSource::next_view(line);
  }
  // The lines from the next one on that lie whole in the block read, before any
  // end-of-file mark, each with its line end: a run a reader may cut and look at in place
  // (a line's CR, and its length against limit(), are the reader's to see to) and then
  // pass over with pass(). Empty when the next line is not such a line.
  std::string_view whole_lines() {
    if (done_ || pos_ >= block_.size()) return {};
    if (mark_ < pos_) mark_ = find_mark(pos_);
    const char* const start = block_.data() + pos_;
    const size_t bytes = std::min(mark_, block_.size()) - pos_;
    const void* last_end = memrchr(start, '\n', bytes);
    return last_end ? std::string_view(start, static_cast<size_t>(static_cast<const char*>(last_end) + 1 - start))
                    : std::string_view();
  }
  // Passes over `bytes` of whole_lines(), a whole number of its lines.
  void pass(size_t bytes) { pos_ += bytes; }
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
  // Where the first end-of-file mark at or after `from` stands in the block (npos: none).
  size_t find_mark(size_t from) const;
  std::FILE* file_ = nullptr;
  std::string block_;
  size_t pos_ = 0;
  // The block's first end-of-file mark at or after where it was last looked for, so a
  // line costs no search of its own.
  size_t mark_ = std::string::npos;
  bool eof_ = false;   // no more bytes to fetch
  bool done_ = false;  // no more lines
  Trouble trouble_ = Trouble::None;
  size_t limit_ = kDefaultLimit;
  bool cut_ = false;
};

class OutputFile : public ByteSink {
 public:
  // How the temporary file is made: unnamed where the file system can (falling back to
  // a named one), or named from the start (as on a file system without unnamed files).
  enum class Temp { Unnamed, Named };

  // Prepares to write `path`: null with `error` (errno, or kForeignLink) when the target
  // cannot be written (its directory is missing or closed to us, the target is a
  // directory or read-only, or a link another user may have planted). A link is written
  // through to the file it names, which keeps its mode, as any replaced file does.
  static std::unique_ptr<OutputFile> open(const std::string& path, int& error,
                                          Temp temp = Temp::Unnamed);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  static constexpr size_t kBlock = size_t{1} << 16;
  bool write(std::string_view bytes) override;
  // Sends the buffered bytes, flushes the file to the disk and puts it in the target's
  // place; 0 or errno (also the errno of an earlier failed write, and then the old file
  // stays). Small pieces are gathered into blocks of kBlock; a piece that fills a block is written as it is.
  int commit();
  bool close() override { return commit() == 0; }
  std::string error() const override;
  // The errno of the first failure, 0 while all is well.
  int error_code() const { return error_; }
  // The temporary file's name while it has one; empty for an unnamed one.
  const std::string& temp_name() const { return temp_; }

 private:
  OutputFile(std::string target, std::string temp, int fd)
      : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}
  bool send(std::string_view bytes);
  int link_in_place();
  void abandon();
  std::string target_, temp_;
  int fd_ = -1;
  int error_ = 0;
  bool done_ = false;
  std::string buffer_;
};

// OutputFile's refusal of a symbolic link that another user owns in a folder anyone may
// write to (the link could name any of the user's files).
inline constexpr int kForeignLink = -1;
// The reason for an OutputFile error number in words.
std::string output_error_text(int error);

// This process's id, for names that must differ from another run's in the same folder.
int32_t process_id();

bool file_exists(const std::string& path);
// True when both names reach the same file.
bool same_file(const std::string& a, const std::string& b);

// Removes the temporary files of `target` ("NAME.mx~PID-N" beside it) that carry the
// program's mark, belong to the user and whose process no longer runs; gives how many
// went.
int sweep_stale_temporaries(const std::string& target);

// Removes the named temporary files of the OutputFiles being written. Async-signal-safe:
// the program's termination path calls it, from a signal handler or not.
void remove_output_temporaries();
// For a program with no signal handling of its own (the plot command): SIGTERM, SIGHUP
// and SIGINT remove the temporary files, then end the program as they would have; so
// does an abnormal end (an abort, a crash, a sanitizer's halt: platform/abnormal_end.h).
void remove_output_temporaries_on_signals();

// TMPDIR when it names a folder by its full path, else /tmp.
std::string temporary_directory();

// A private file in the temporary folder ("miradox-NAME-XXXXXX") holding `text`, such as
// a shell's start-up file; removed when the object goes. path() is empty when it could
// not be written.
class TemporaryFile {
 public:
  TemporaryFile(std::string_view name, std::string_view text);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace platform
