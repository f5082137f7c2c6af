// Whole plotter files byte for byte (golden files): a sample plot through the set-up
// dialogue to a pen-plotter file and to a LaserJet III, and hp2xx reading every plotter
// file kept in the tests (these golden files and the files the end-to-end stories leave).
#include <filesystem>

#include "hpgl_fixture.h"

using namespace device;
using testing_support::read_file;

namespace {

// A sample plot: frame, the five line styles with the five markers in five colours, a
// title, a vertical label and a number. IDEV is 2604 or 2904.
void draw_sample(Library& lib, int32_t IDEV) {
  PLTFLG(lib, true, true, true);
  PLTBEG(lib, IDEV, kLibraryLevel);
  lib.XMIN = 0.0f;
  lib.XMAX = 10.0f;
  lib.YMIN = 0.0f;
  lib.YMAX = 100.0f;
  HPVEL(lib, 38.0f);
  std::vector<float> fx = {0, 10, 10, 0, 0}, fy = {0, 0, 100, 100, 0};
  PLINE(lib, fx, fy, 5, -4, 0);
  for (int32_t s = 1; s <= 5; ++s) {
    std::vector<float> x = {1, 3, 5, 7, 9};
    std::vector<float> y;
    for (float v : x) y.push_back(10.0f * static_cast<float>(s) + v * v / 2.0f);
    PLINE(lib, x, y, 5, 100 * s + s, 100 * s + s);
  }
  SYMBL(lib, 11.0f, 50.0f, 3);  // outside the window: only the LaserJet draws it
  PTEXT(lib, 0.5f, 1.05f, 2, 0.2f, 0.0f, 22, "SAMPLE PLOT", 11);
  PTEXT(lib, -0.12f, 0.5f, 2, 0.155f, 90.0f, 22, "Y VALUES", 208);
  PNUM(lib, 5.0f, -6.0f, 1, 0.125f, 0.0f, 21, 12.5f, 3);
  PLTEND(lib);
}

}  // namespace

TEST(HpglStream, SamplePlotFilesForAPenPlotterAndALaserJet) {
  testing_support::TempDir dir;
  struct Case {
    int32_t IDEV;
    const char* golden;
  } cases[] = {{2604, "sample_plot.hpgl"}, {2904, "sample_laserjet.hpgl"}};
  for (const Case& c : cases) {
    std::string path = dir.file(c.golden);
    // File name, solid grid, landscape, ready.
    DeviceFixture f(path + "<Enter><Enter>L<Enter>x");
    draw_sample(f.lib, c.IDEV);
    EXPECT_TRUE(f.display.frontend.finished());
    std::string written = read_file(path);
    expect_golden(c.golden, written);
    EXPECT_EQ(hp2xx_problems(path), "") << c.golden;
  }
}

TEST(HpglStream, EveryPlotterFileKeptInTheTestsIsReadByHp2xx) {
  namespace fs = std::filesystem;
  const fs::path root = MIRADOX_SOURCE_DIR;
  std::vector<fs::path> files;
  for (const fs::path& dir : {root / "tests/golden/device", root / "tests/e2e"}) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      // (".plt" is the plot parameters files' name in the stories; plotter files are .hpgl.)
      if (entry.is_regular_file() && ext == ".hpgl") files.push_back(entry.path());
    }
  }
  EXPECT_GE(files.size(), 2u);
  for (const fs::path& file : files) EXPECT_EQ(hp2xx_problems(file.string()), "") << file;
}
