// Input lines with a length limit, and output files replaced only after a complete write.
#include "data/fileio.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dosfs.h"

namespace data {
namespace {

// The end-of-file mark ends the input even when more bytes follow it; data is read in 64 KiB
// blocks.
constexpr char kEndOfFileMark = '\x1a';
constexpr size_t kBlock = 1 << 16;

// Cuts the line at an end-of-file mark (true when there was one) and drops a CR end.
bool finish_line(std::string& line) {
  // For example, "ABC\x1a\r" becomes "ABC" with true, and "ABC\r" becomes "ABC" with false.
  bool mark = false;
  if (size_t m = line.find(kEndOfFileMark); m != std::string::npos) {
    line.resize(m);
    mark = true;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return mark;
}

}  // namespace

std::unique_ptr<InputLines> InputLines::open_file(const std::string& path, int& error) {
  // Opened without waiting: a FIFO with no writer would otherwise hold open() for ever.
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // An empty path is never opened and reports ENOENT, as a missing file would.
  if (fd < 0) {
    error = path.empty() ? ENOENT : errno;
    return nullptr;
  }
  // Only plain files: a directory cannot be read, a device such as /dev/zero would never
  // end, and a FIFO or socket may never answer.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // If fstat failed, st stays zeroed, so the error is EINVAL rather than EISDIR.
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  // O_NONBLOCK is cleared once the file is known to be a plain file, so the stdio reads that
  // follow block as usual.
  std::FILE* f = flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : fdopen(fd, "rb");
  if (!f) {
    error = errno;
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<InputLines> in(new InputLines());
  in->file_ = f;
  error = 0;
  return in;
}

// An in-memory reader: eof_ is already true, so refill never touches the file, and rewind only
// resets the position.
InputLines::InputLines(std::string text) : block_(std::move(text)), eof_(true) {}

InputLines::~InputLines() {
  if (file_) std::fclose(file_);
}

void InputLines::set_limit(size_t max_chars, bool cut) {
  limit_ = max_chars;
  cut_ = cut;
}

// Also clears done_ and any earlier trouble, so a file that stopped on a too-long line can be read
// again from its start.
void InputLines::rewind() {
  if (file_) {
    std::rewind(file_);
    block_.clear();
    eof_ = false;
  }
  pos_ = 0;
  done_ = false;
  trouble_ = Trouble::None;
}

bool InputLines::refill() {
  if (eof_) return false;
  block_.resize(kBlock);
  size_t n = std::fread(block_.data(), 1, kBlock, file_);
  block_.resize(n);
  pos_ = 0;
  if (n == 0) {
    eof_ = true;
    // Zero bytes from fread mean either the end or a read error; only the error is recorded as
    // trouble.
    if (std::ferror(file_)) trouble_ = Trouble::ReadError;
  }
  return n > 0;
}

bool InputLines::next_line(std::string& line) {
  if (done_) return false;
  line.clear();
  bool any = false;
  for (;;) {
    if (pos_ >= block_.size() && !refill()) {
      // A partial last line with no newline is still returned, but not when the read failed
      // partway.
      if (!any || trouble_ != Trouble::None) {
        done_ = true;
        return false;
      }
      break;
    }
    any = true;
    const char* start = block_.data() + pos_;
    const void* nl = std::memchr(start, '\n', block_.size() - pos_);
    size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - block_.data()) : block_.size();
    // The extra char lets a line of exactly limit_ chars plus its CR fit; for example, with limit
    // 80, 81 chars are taken and finish_line drops the CR to leave 80.
    size_t room = limit_ + 1 > line.size() ? limit_ + 1 - line.size() : 0;  // one more tells a CR
    line.append(start, std::min(end - pos_, room));
    pos_ = nl ? end + 1 : end;
    if (nl) break;
    // Without cutting, reading stops once the line is over the limit; a trailing CR may belong to
    // a CR LF split across blocks, so reading goes on.
    if (!cut_ && line.size() > limit_ && line.back() != '\r') break;  // too long already
  }
  bool mark = finish_line(line);
  // When cutting, the loop has already skipped the rest of the long line, because room was 0 for
  // it.
  if (line.size() > limit_) {
    if (!cut_) {
      trouble_ = Trouble::LineTooLong;
      done_ = true;
      return false;
    }
    line.resize(limit_);
  }
  if (mark) {
    done_ = true;
    // The line before the mark is returned only if it has text; a lone mark ends the input at
    // once.
    return !line.empty();
  }
  return true;
}

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, int& error) {
  if (path.empty()) {
    error = ENOENT;
    return nullptr;
  }
  // Through a link to the file it names, so the link stays a link.
  std::string target = path;
  std::error_code ec;
  // If the link cannot be resolved, target stays the link's own path.
  if (std::filesystem::is_symlink(path, ec)) {
    std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    if (!ec) target = real.string();
  }
  struct stat st {};
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  if (exists && access(target.c_str(), W_OK) != 0) {
    error = errno;
    return nullptr;
  }
  // The temp file is created next to the target, so the rename in commit stays within one
  // directory; O_EXCL with up to 100 numbered names avoids taking over an existing file.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = target + ".mx~" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = errno;
      return nullptr;
    }
    if (exists) fchmod(fd, st.st_mode & 07777);  // the new file keeps the old one's mode
    error = 0;
    return std::unique_ptr<OutputFile>(new OutputFile(target, temp, fd));
  }
  error = EEXIST;
  return nullptr;
}

// An output never committed leaves its temp file removed and the target unchanged.
OutputFile::~OutputFile() { abandon(); }

void OutputFile::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
  }
}

// Retries partial writes and EINTR; it returns 0 or the errno of the failed write.
int OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int OutputFile::commit() {
  if (fd_ < 0) return EBADF;
  int error = 0;
  // EINVAL from fsync is ignored, as some files do not support syncing; other failures stop the
  // rename.
  if (fsync(fd_) != 0 && errno != EINVAL) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  // With fd_ at -1, the destructor does nothing more, and a second commit returns EBADF.
  fd_ = -1;
  // The rename replaces the target only after all data is synced and closed; on any failure the
  // temp file is deleted.
  if (error == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp_.c_str());
  return error;
}

std::string file_path(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return platform::host_path(name).value_or(std::string());
}

bool file_exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

}  // namespace data
