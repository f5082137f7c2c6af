// The printer port LPT1 and the byte sinks that device output is written through.
//
// LPT1 is configured by MIRADOX_LPT1: a path (the bytes are written to that file), or a
// command after a vertical bar ("|lp", the default) whose standard input receives the
// bytes, as a print spooler. Failures are reported through the status and the return
// values, never by ending the program.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Where device output goes: bytes in, success reported.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False once the output has failed (the bytes may be lost).
  virtual bool write(std::string_view bytes) = 0;
  // Flushes and closes; false when anything failed since opening. Idempotent.
  virtual bool close() = 0;
  // What failed, in words, for a message; empty while all is well.
  virtual std::string error() const = 0;
};

// A sink in memory, for tests and for building output before it is sent.
class StringSink : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    if (closed_) return false;
    data_.append(bytes);
    return true;
  }
  bool close() override {
    closed_ = true;
    return true;
  }
  std::string error() const override { return {}; }
  const std::string& data() const { return data_; }
  bool closed() const { return closed_; }

 private:
  std::string data_;
  bool closed_ = false;
};

// A file on disk, created or overwritten.
class FileSink : public ByteSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  bool is_open() const { return file_ != nullptr; }
  bool write(std::string_view bytes) override;
  bool close() override;
  std::string error() const override { return error_; }

 private:
  std::FILE* file_ = nullptr;
  std::string error_;
};

// Printer status as the BIOS printer service reports it: 90h is ready (not busy,
// selected); an output that cannot be opened or has failed reports an I/O error.
inline constexpr uint8_t kPrinterReady = 0x90;
inline constexpr uint8_t kPrinterError = 0x08;

// MIRADOX_LPT1, or "|lp" when it is unset or empty.
std::string configured_printer_target();

// LPT1: a file or a spooler pipe, opened on first use.
class Printer : public ByteSink {
 public:
  explicit Printer(std::string target = configured_printer_target());
  ~Printer() override;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Opens the output when it is not open yet, then reports 90h or an error status.
  uint8_t status();
  bool write(std::string_view bytes) override;
  // For a spooler, also reports its exit status: a command that failed is an error.
  bool close() override;
  std::string error() const override { return error_; }
  const std::string& target() const { return target_; }

 private:
  bool open();
  std::string target_;
  std::FILE* file_ = nullptr;
  bool pipe_ = false;
  bool failed_ = false;
  bool closed_ = false;
  std::string error_;
};

}  // namespace platform
