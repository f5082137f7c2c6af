// A whole plot drawn on the VGA raster: the frame of the default page and grid.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "plot_fixture.h"

namespace {

// Keeps a copy of the raster whenever the program waits for a key in graphics mode, so
// the finished plot can be looked at after the screen has gone back to text.
class SnapshotFrontend : public platform::Frontend {
 public:
  explicit SnapshotFrontend(const platform::Video& v) : video_(v) {}
  platform::Key wait_key() override {
    if (video_.graphics()) snapshot = video_.raster();
    return platform::Key{'x', 0};
  }
  std::optional<platform::Key> poll_key() override { return platform::Key{'x', 0}; }
  void beep(bool) override {}
  std::optional<platform::Raster> snapshot;

 private:
  const platform::Video& video_;
};

TEST(PlotRaster, DefaultFrameLiesOnItsPixelsInTheAxesColour) {
  platform::Video video;
  SnapshotFrontend frontend(video);
  screen::Toolkit toolkit(video, frontend, platform::hardware_for("vga"));
  screen::ToolkitScope scope(toolkit);
  screen::IOINIT(350);
  data::TableStore store;
  store.obtain(2, 60, 6);
  data::PlotParams params;
  data::set_defaults(params, store);
  data::set_device_defaults(params, device::dev::VGA, false);
  store.without_undo().set_value(1, 1, 1, 2.0f);
  store.without_undo().set_value(1, 1, 2, 3.0f);
  store.without_undo().set_value(1, 2, 1, 8.0f);
  store.without_undo().set_value(1, 2, 2, 7.0f);
  store.without_undo().set_counts(1, 2, 2);
  device::Library lib;
  plot::PlotState state;
  plot::DOPLOT(plot::Mode::Plot, device::dev::VGA, store, params, {10, 10, 10, 14, 14, 14}, lib,
               state);
  ASSERT_TRUE(frontend.snapshot.has_value());
  const platform::Raster& r = *frontend.snapshot;
  const uint8_t axes = static_cast<uint8_t>(params.KAXES[0]);
  ASSERT_EQ(axes, 14);
  EXPECT_EQ(device::XPIX(lib, 0.0f), 73);
  EXPECT_EQ(device::XPIX(lib, 10.0f), 566);
  EXPECT_EQ(device::YPIX(lib, 10.0f), 55);
  EXPECT_EQ(device::YPIX(lib, 0.0f), 424);
  // Every pixel of the four frame lines is lit; minor ticks start on the frame in the
  // tick colour, so the axes colour holds the rest.
  std::map<uint8_t, int> colours;
  for (int x = 73; x <= 566; ++x) {
    for (int y : {55, 424}) {
      EXPECT_NE(r.get(x, y), 0) << x << "," << y;
      ++colours[r.get(x, y)];
    }
  }
  for (int y = 55; y <= 424; ++y) {
    for (int x : {73, 566}) {
      EXPECT_NE(r.get(x, y), 0) << x << "," << y;
      ++colours[r.get(x, y)];
    }
  }
  int total = 0;
  for (auto [c, n] : colours) total += n;
  EXPECT_GT(colours[axes], total * 9 / 10);
  // Just outside the frame, away from numbers and ticks, nothing is drawn.
  EXPECT_EQ(r.get(300, 54), 0);
  EXPECT_EQ(r.get(567, 300), 0);
  // The curve from (2, 3) to (8, 7) in colour 15, inside the grid.
  EXPECT_EQ(r.get(device::XPIX(lib, 2.0f), device::YPIX(lib, 3.0f)), 15);
  EXPECT_FALSE(video.graphics());
}

}  // namespace
