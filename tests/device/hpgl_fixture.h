// Plotter streams for the HP-GL tests: a device-26 plot whose commands go to memory (the
// back end in place as the set-up leaves it), its lines, and hp2xx as the reader that
// every plotter file written by the tests must satisfy.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "device/hpgl.h"
#include "device_fixture.h"

// What a plot wrote to its plotter file, kept beyond the file's closing.
struct CapturedOutput {
  std::string data;
  bool closed = false;
};
class CaptureSink : public platform::ByteSink {
 public:
  explicit CaptureSink(CapturedOutput& out) : out_(out) {}
  bool write(std::string_view bytes) override {
    out_.data.append(bytes);
    return !out_.closed;
  }
  bool close() override {
    out_.closed = true;
    return true;
  }
  std::string error() const override { return {}; }

 private:
  CapturedOutput& out_;
};

struct HpglStream : DeviceFixture {
  // Default page and grid box, a window of 0..10 by 0..100, pen i for colour i.
  explicit HpglStream(bool laserjet = false, std::string_view keys = "") : DeviceFixture(keys) {
    lib.IDEV = device::dev::PLOTTER_FILE;
    lib.hp.laserjet = laserjet;
    lib.hp.status = 1;
    lib.hp.out = std::make_unique<CaptureSink>(captured);
    lib.backend = std::make_unique<device::HpglBackend>();
    for (int i = 1; i <= device::kPenMapSize; ++i) lib.IPMAP(i) = i;
    device::compute_scale(lib);
    lib.XMIN = 0.0f;
    lib.XMAX = 10.0f;
    lib.YMIN = 0.0f;
    lib.YMAX = 100.0f;
  }
  const std::string& text() const { return captured.data; }
  // The records written, CR LF removed.
  std::vector<std::string> lines() const { return lines_of(text()); }
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
      out.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every record ends in CR LF";
    return out;
  }
  CapturedOutput captured;
};

// Runs hp2xx on an HP-GL file (rendering to a PNG at `png`, or to a scratch file when
// empty); returns "" when it exits 0 and reports no ignored command and no unexpected
// event, otherwise what it said.
std::string hp2xx_problems(const std::string& path, const std::string& png = "");
