// Input lines with a length limit, and output files that replace their target only
// when complete.
#include "platform/files.h"

#include "platform/abnormal_end.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kEndOfFileMark = '\x1a';
constexpr size_t kBlock = 1 << 16;
constexpr std::string_view kTempMark = ".mx~";

// ---- Named temporary files. A termination ends the program through its own handler
// (which writes the recovery files and restores the terminal); that path, or the plot
// command's handler, removes them with remove_output_temporaries(). A handler may only
// make async-signal-safe calls, so the names live in fixed slots.
struct TempSlot {
  std::atomic<bool> used{false};
  char name[4096];
};
TempSlot g_slots[8];

// The mark a named temporary file carries (an extended attribute), so that the sweep
// never takes a file the program did not make, whatever its name.
constexpr char kMarkAttribute[] = "user.miradox";
constexpr char kMarkValue[] = "temporary";

void mark_temporary(int fd) { fsetxattr(fd, kMarkAttribute, kMarkValue, sizeof kMarkValue - 1, 0); }

bool carries_mark(const std::string& path) {
  char value[sizeof kMarkValue] = {};
  ssize_t n = lgetxattr(path.c_str(), kMarkAttribute, value, sizeof value);
  return n == static_cast<ssize_t>(sizeof kMarkValue - 1) && std::memcmp(value, kMarkValue, n) == 0;
}

// Remembers `name` for remove_output_temporaries(); false when it is too long or all
// slots are taken (the sweep of the next store of that file is then the only cleaning).
bool remember_temporary(const std::string& name) {
  if (name.size() >= sizeof(TempSlot::name)) return false;
  for (TempSlot& slot : g_slots) {
    if (slot.used.load()) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.used.store(true);
    return true;
  }
  return false;
}

void forget_temporary(const std::string& name) {
  for (TempSlot& slot : g_slots)
    if (slot.used.load() && name == slot.name) slot.used.store(false);
}

extern "C" void remove_and_end(int sig) {
  remove_output_temporaries();
  signal(sig, SIG_DFL);
  raise(sig);
}

std::string temp_name_for(const std::string& target, int attempt) {
  return target + std::string(kTempMark) + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

// The process number in the name of a temporary file of `target` ("out.dat.mx~123-0"
// for "out.dat"), or -1 when the name is not one of that file's temporaries.
pid_t temp_owner(std::string_view name, std::string_view base) {
  if (!name.starts_with(base) || !name.substr(base.size()).starts_with(kTempMark)) return -1;
  std::string_view rest = name.substr(base.size() + kTempMark.size());
  size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return -1;
  auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return -1;
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

std::string directory_of(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// Where a store of `path` writes: the path itself, or the file a symbolic link there
// names. A link is followed only where nobody else could have planted it: the user owns
// it, or its directory is open only to its owner and group. Elsewhere (a shared folder
// such as /tmp) another user's link could point at any of the user's files.
int resolve_target(const std::string& path, std::string& target) {
  target = path;
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return 0;
  struct stat dir {};
  if (stat(directory_of(path).c_str(), &dir) != 0) return errno;
  if (link.st_uid != geteuid() && (dir.st_mode & S_IWOTH)) return kForeignLink;
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
  if (ec) return ec.value();
  target = real.string();
  return 0;
}

// Why an existing `target` cannot be replaced, or 0: not a plain file, or read-only (a
// file without any write permission is refused even where the user could override it).
int replace_refusal(const std::string& target, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (access(target.c_str(), W_OK) != 0) return errno;
  if ((st.st_mode & 0222) == 0) return EACCES;
  return 0;
}

}  // namespace

std::unique_ptr<InputLines> InputLines::open_file(const std::string& path, int& error) {
  // Opened without waiting: a FIFO with no writer would otherwise hold open() for ever.
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path.empty() ? ENOENT : errno;
    return nullptr;
  }
  // Only plain files: a directory cannot be read, a device such as /dev/zero would never
  // end, and a FIFO or socket may never answer.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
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

InputLines::InputLines(std::string text) : block_(std::move(text)), eof_(true) { mark_ = find_mark(0); }

InputLines::~InputLines() {
  if (file_) std::fclose(file_);
}

void InputLines::set_limit(size_t max_chars, bool cut) {
  limit_ = max_chars;
  cut_ = cut;
}

void InputLines::rewind() {
  if (file_) {
    std::rewind(file_);
    block_.clear();
    eof_ = false;
  }
  pos_ = 0;
  mark_ = find_mark(0);
  done_ = false;
  trouble_ = Trouble::None;
}

size_t InputLines::find_mark(size_t from) const {
  if (from >= block_.size()) return std::string::npos;
  const void* m = std::memchr(block_.data() + from, kEndOfFileMark, block_.size() - from);
  return m ? static_cast<size_t>(static_cast<const char*>(m) - block_.data()) : std::string::npos;
}

bool InputLines::refill() {
  if (eof_) return false;
  block_.resize(kBlock);
  size_t n = std::fread(block_.data(), 1, kBlock, file_);
  block_.resize(n);
  pos_ = 0;
  mark_ = find_mark(0);
  if (n == 0) {
    eof_ = true;
    if (std::ferror(file_)) trouble_ = Trouble::ReadError;
  }
  return n > 0;
}

bool InputLines::next_line(std::string& line) {
  if (done_) return false;
  line.clear();
  bool any = false;
  size_t mark = std::string::npos;  // the first end-of-file mark in the line
  for (;;) {
    if (pos_ >= block_.size() && !refill()) {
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
    size_t room = limit_ + 1 > line.size() ? limit_ + 1 - line.size() : 0;  // one more tells a CR
    const size_t take = std::min(end - pos_, room);
    // A mark beyond what a long line keeps went by unseen: look again from here.
    if (mark_ < pos_) mark_ = find_mark(pos_);
    if (mark == std::string::npos && mark_ < pos_ + take) mark = line.size() + (mark_ - pos_);
    line.append(start, take);
    pos_ = nl ? end + 1 : end;
    if (nl) break;
    if (!cut_ && line.size() > limit_ && line.back() != '\r') break;  // too long already
  }
  // The line ends at an end-of-file mark, and a CR before its end goes.
  if (mark != std::string::npos) line.resize(mark);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > limit_) {
    if (!cut_) {
      trouble_ = Trouble::LineTooLong;
      done_ = true;
      return false;
    }
    line.resize(limit_);
  }
  if (mark != std::string::npos) {
    done_ = true;
    return !line.empty();
  }
  return true;
}

int sweep_stale_temporaries(const std::string& target) {
  int removed = 0;
  const std::string base = std::filesystem::path(target).filename().string();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory_of(target), ec)) {
    const pid_t owner = temp_owner(entry.path().filename().string(), base);
    if (owner <= 0 || !entry.is_regular_file(ec)) continue;
    // A process that still runs may be storing right now.
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (lstat(entry.path().c_str(), &st) != 0 || st.st_uid != geteuid()) continue;
    if (!carries_mark(entry.path())) continue;
    if (unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, int& error, Temp temp) {
  if (path.empty()) {
    error = ENOENT;
    return nullptr;
  }
  // Through a link to the file it names, so the link stays a link.
  std::string target;
  if (int refused = resolve_target(path, target)) {
    error = refused;
    return nullptr;
  }
  struct stat st {};
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists) error = replace_refusal(target, st);
  if (exists && error != 0) return nullptr;
  const std::string dir = directory_of(target);
  sweep_stale_temporaries(target);
  auto made = [&](std::string name, int fd) {
    if (exists) fchmod(fd, st.st_mode & 07777);  // the new file keeps the old one's mode
    error = 0;
    return std::unique_ptr<OutputFile>(new OutputFile(target, std::move(name), fd));
  };
  if (temp == Temp::Unnamed) {
    int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) return made({}, fd);
    // Without unnamed files here (EOPNOTSUPP, EISDIR from an older kernel): a named one.
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = temp_name_for(target, attempt);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      remember_temporary(name);
      mark_temporary(fd);
      return made(std::move(name), fd);
    }
    if (errno == EEXIST) continue;
    error = errno;
    return nullptr;
  }
  error = EEXIST;
  return nullptr;
}

OutputFile::~OutputFile() { abandon(); }

void OutputFile::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    forget_temporary(temp_);
    temp_.clear();
  }
}

bool OutputFile::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool OutputFile::write(std::string_view bytes) {
  if (error_ != 0) return false;
  if (fd_ < 0) {
    error_ = EBADF;
    return false;
  }
  if (buffer_.size() + bytes.size() < kBlock) {
    buffer_.append(bytes);
    return true;
  }
  // A block's worth goes out now; a large piece goes straight from where it lies, never
  // copied into the buffer first.
  bool ok = buffer_.empty() || send(buffer_);
  buffer_.clear();
  return ok && send(bytes);
}

// Gives an unnamed file the name it is renamed from; a named one has it already.
int OutputFile::link_in_place() {
  if (!temp_.empty()) return 0;
  const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
  mark_temporary(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = temp_name_for(target_, attempt);
    // Through /proc as an ordinary user may; directly where /proc is not mounted.
    int rc = linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (rc != 0 && errno == ENOENT) rc = linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    if (rc == 0) {
      remember_temporary(name);
      temp_ = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int OutputFile::commit() {
  if (done_) return error_;
  done_ = true;
  if (fd_ < 0 && error_ == 0) error_ = EBADF;
  if (error_ == 0 && !buffer_.empty()) send(buffer_);
  buffer_.clear();
  if (error_ == 0 && fsync(fd_) != 0 && errno != EINVAL) error_ = errno;
  if (error_ == 0) error_ = link_in_place();
  if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  if (error_ == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
  if (error_ == 0) {
    forget_temporary(temp_);
    temp_.clear();
  }
  abandon();  // after a failure: the temporary file goes, the old file stays
  return error_;
}

std::string OutputFile::error() const { return error_ == 0 ? std::string() : output_error_text(error_); }

std::string output_error_text(int error) {
  if (error == kForeignLink) return "a link another user made in a shared folder: not followed";
  return std::strerror(error);
}

void remove_output_temporaries() {
  for (TempSlot& slot : g_slots)
    if (slot.used.load()) unlink(slot.name);
}

void remove_output_temporaries_on_signals() {
  at_abnormal_end(remove_output_temporaries);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction previous {};
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;  // a signal the program was started to ignore
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string temporary_directory() {
  const char* dir = std::getenv("TMPDIR");
  return dir && dir[0] == '/' ? dir : "/tmp";
}

TemporaryFile::TemporaryFile(std::string_view name, std::string_view text) {
  std::string pattern = temporary_directory() + "/miradox-" + std::string(name) + "-XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) return;
  bool ok = true;
  while (ok && !text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) text.remove_prefix(static_cast<size_t>(n));
  }
  if (::close(fd) != 0) ok = false;
  if (ok) path_ = pattern;
  else unlink(pattern.c_str());
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

int32_t process_id() { return static_cast<int32_t>(getpid()); }

bool file_exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

}  // namespace platform
