// LPT1 as a file or a spooler pipe, and the file sink. A spooler that has gone away must
// not kill the program: SIGPIPE is held back around every write to a pipe and a pending
// one is taken off again, so the write just fails with EPIPE and is reported.
#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <sys/wait.h>

namespace platform {

namespace {

std::string errno_text(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Runs `op` with SIGPIPE blocked for this thread; a SIGPIPE it raised is consumed before
// the old mask returns. Reports whether one was raised.
template <typename Op>
bool raised_sigpipe(Op op) {
  sigset_t pipe_set, old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  op();
  sigset_t pending;
  sigpending(&pending);
  bool raised = sigismember(&pending, SIGPIPE);
  if (raised) {
    timespec no_wait{0, 0};
    sigtimedwait(&pipe_set, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  return raised;
}

bool write_without_sigpipe(std::FILE* file, std::string_view bytes) {
  bool ok = false;
  bool raised = raised_sigpipe([&] {
    ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
         (!bytes.empty() || std::fflush(file) == 0);
  });
  return ok && !raised;
}

// Output leaves in large blocks (a spooler pipe too); close() sends the rest.
void in_blocks(std::FILE* file) { std::setvbuf(file, nullptr, _IOFBF, size_t{1} << 16); }

}  // namespace

FileSink::FileSink(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) error_ = errno_text(path);
  else in_blocks(file_);
}

FileSink::~FileSink() { close(); }

bool FileSink::write(std::string_view bytes) {
  if (!file_) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    if (error_.empty()) error_ = errno_text("write");
    return false;
  }
  return true;
}

bool FileSink::close() {
  if (!file_) return error_.empty();
  if (std::fclose(file_) != 0 && error_.empty()) error_ = errno_text("close");
  file_ = nullptr;
  return error_.empty();
}

std::string configured_printer_target() {
  const char* env = std::getenv("MIRADOX_LPT1");
  if (env && *env) return env;
  return "|lp";
}

Printer::Printer(std::string target) : target_(std::move(target)) {}

Printer::~Printer() { close(); }

bool Printer::open() {
  if (file_) return true;
  if (failed_ || closed_) return false;
  if (!target_.empty() && target_[0] == '|') {
    std::string command = target_.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos) {
      error_ = "no printer command after '|' in MIRADOX_LPT1";
      failed_ = true;
      return false;
    }
    file_ = popen(command.c_str(), "w");
    pipe_ = true;
  } else {
    file_ = std::fopen(target_.c_str(), "wb");
    pipe_ = false;
  }
  if (!file_) {
    error_ = errno_text(target_);
    failed_ = true;
    return false;
  }
  in_blocks(file_);
  return true;
}

uint8_t Printer::status() {
  return open() && !failed_ ? kPrinterReady : kPrinterError;
}

bool Printer::write(std::string_view bytes) {
  if (!open()) return false;
  if (failed_) return false;
  bool ok = pipe_ ? write_without_sigpipe(file_, bytes)
                  : std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  if (!ok) {
    failed_ = true;
    error_ = pipe_ ? "printer command stopped accepting output: " + target_.substr(1)
                   : errno_text(target_);
  }
  return ok;
}

bool Printer::close() {
  if (closed_) return !failed_;
  closed_ = true;
  if (!file_) return !failed_;
  if (pipe_) {
    int rc = write_without_sigpipe(file_, {}) ? 0 : -1;
    int status = -1;
    raised_sigpipe([&] { status = pclose(file_); });
    if (rc != 0 && !failed_) {
      failed_ = true;
      error_ = "printer command stopped accepting output: " + target_.substr(1);
    }
    if (!failed_ && (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
      failed_ = true;
      error_ = "printer command failed: " + target_.substr(1);
    }
  } else if (std::fclose(file_) != 0 && !failed_) {
    failed_ = true;
    error_ = errno_text(target_);
  }
  file_ = nullptr;
  return !failed_;
}

}  // namespace platform
