// Beginning and ending plots: device validation, per-device state, the plotter routing,
// the end-of-plot key, re-entering plot mode and the recording back end.
#include <limits>

#include "device_fixture.h"

using namespace device;

namespace {

// Expected results of PLTBEG on one screen: NX and NY as set in the library, and the graphics mode
// and raster size entered. NX and NY are the raster size less one for 20, 21 and 25, but equal to
// it for 22 and 27.
struct ScreenDevice {
  int32_t idev;
  const char* adapter;
  int32_t nx, ny;
  int mode, width, height;
};

}  // namespace

TEST(Pltbeg, EntersTheGraphicsModeAndRasterSizeOfEachScreen) {
  const ScreenDevice cases[] = {
      {20, "cga", 639, 199, platform::kModeCga, 640, 200},
      {21, "mono", 719, 347, platform::kModeHercules, 720, 348},
      {22, "ega", 640, 350, platform::kModeEga, 640, 350},
      {25, "mono", 719, 347, platform::kModeHercules, 720, 348},
      {27, "vga", 640, 480, platform::kModeVga, 640, 480},
  };
  for (const ScreenDevice& c : cases) {
    // Each screen gets its own fixture built on its adapter's hardware, so no state carries
    // between cases.
    DeviceFixture f("", platform::hardware_for(c.adapter));
    PLTBEG(f.lib, c.idev, kLibraryLevel);
    EXPECT_EQ(f.lib.NX, c.nx) << c.idev;
    EXPECT_EQ(f.lib.NY, c.ny) << c.idev;
    ASSERT_TRUE(f.display.video.graphics()) << c.idev;
    EXPECT_EQ(f.display.video.mode(), c.mode) << c.idev;
    EXPECT_EQ(f.raster().width(), c.width) << c.idev;
    EXPECT_EQ(f.raster().height(), c.height) << c.idev;
  }
}

// PLTBEG keeps the data window XMIN/XMAX but resets page, grid, symbol, label, tick and colour
// settings to fixed defaults, whatever was set before.
TEST(Pltbeg, ResetsThePlotStateButKeepsTheWindow) {
  DeviceFixture f;
  Library& lib = f.lib;
  lib.XMIN = -5.0f;
  lib.XMAX = 5.0f;
  lib.SYMFAC = 3.0f;
  lib.PXR = 99.0f;
  lib.GYT = 1.0f;
  lib.INCX = 4;
  lib.VOIDON = true;
  lib.CHLAB = 1.0f;
  lib.CHNUM = 0.5f;
  lib.NXTIC = -1;
  lib.FINEY = true;
  lib.LABOX = 1.0f;
  lib.NUMOY = 0.0f;
  lib.COLR.fill(7);
  // The level argument is stored as LEVEL (501 here).
  PLTBEG(lib, dev::CGA, 501);
  EXPECT_EQ(lib.LEVEL, 501);
  EXPECT_EQ(lib.XMIN, -5.0f);
  EXPECT_EQ(lib.XMAX, 5.0f);
  EXPECT_EQ(lib.SYMFAC, 1.0f);
  EXPECT_EQ(lib.PXR, 23.46f);
  EXPECT_EQ(lib.GXL, 6.73f);
  EXPECT_EQ(lib.GYT, 14.0f);
  EXPECT_EQ(lib.INCX, 1);
  EXPECT_FALSE(lib.VOIDON);
  EXPECT_EQ(lib.CHLAB, 0.155f);
  EXPECT_EQ(lib.CHNUM, -1.0f);
  EXPECT_EQ(lib.NXTIC, 50);
  EXPECT_FALSE(lib.FINEY);
  EXPECT_EQ(lib.LABOX, 8.0f);
  EXPECT_EQ(lib.NUMOY, 1.25f);
  EXPECT_EQ(lib.TICCX, 1);
  // On CGA every colour becomes 1, replacing the 7s filled in above.
  EXPECT_EQ(lib.COLR.at0, (std::array<int32_t, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(Pltbeg, EgaAndVgaColoursDependOnDisplayMemory) {
  const std::array<int32_t, 10> full = {10, 10, 2, 2, 14, 14, 14, 14, 14, 14};
  const std::array<int32_t, 10> small = {5, 5, 4, 4, 5, 5, 4, 4, 4, 4};
  struct Case {
    int32_t idev;
    const char* adapter;
    std::array<int32_t, 10> colours;
    int32_t tick;
  } cases[] = {{22, "ega", full, 2}, {27, "vga", full, 2}, {22, "ega64", small, 4}};
  for (const Case& c : cases) {
    DeviceFixture f("", platform::hardware_for(c.adapter));
    PLTBEG(f.lib, c.idev, kLibraryLevel);
    EXPECT_EQ(f.lib.COLR.at0, c.colours) << c.adapter;
    EXPECT_EQ(f.lib.TICCX, c.tick);
    EXPECT_EQ(f.lib.TICCY, c.tick);
  }
}

TEST(Pltbeg, AnInvalidDeviceStopsTheProgramWithAMessage) {
  // Bare 26 and 28 are refused like the out-of-range codes, since PLTBEG needs their unit. Each
  // refusal throws ProgramStop, prints the message on the text screen and never enters graphics.
  for (int32_t idev : {33, 26, 28, 19, 3000, -2808}) {
    DeviceFixture f;
    try {
      PLTBEG(f.lib, idev, kLibraryLevel);
      // Reached only if PLTBEG returned instead of throwing.
      ADD_FAILURE() << "IDEV " << idev << " accepted";
    } catch (const screen::ProgramStop& stop) {
      EXPECT_STREQ(stop.what(), " STOP-IDEV error");
    }
    std::string text = f.screen_text();
    EXPECT_NE(text.find(" ***** ERROR - Value of IDEV must be 20-25,26xx,27 or 28xx"), std::string::npos);
    EXPECT_FALSE(f.display.video.graphics());
  }
  DeviceFixture f;
  EXPECT_THROW(PLTBEG(f.lib, 33, kLibraryLevel), screen::ProgramStop);
  // The refused value is echoed in this exact spacing.
  EXPECT_NE(f.screen_text().find(" Current value=  33"), std::string::npos);
}

TEST(Pltbeg, PlotterFilesGoToTheHpglBackEnd) {
  testing_support::TempDir dir;
  std::string path = dir.file("plot.plt");
  // The scripted keys type the file name, press Enter, then answer the ready prompt with 'x';
  // finished() checks that all were used.
  DeviceFixture f(path + "<Enter>x");  // the file name, then the ready prompt's key
  PLTBEG(f.lib, 2604, kLibraryLevel);
  EXPECT_TRUE(f.display.frontend.finished());
  // 2604 is reduced to 26 with unit 4 kept in hp.file_unit, and a plotter file never switches the
  // screen to graphics.
  EXPECT_EQ(f.lib.IDEV, 26);
  EXPECT_EQ(f.lib.hp.file_unit, 4);
  EXPECT_EQ(f.lib.hp.status, 1);
  EXPECT_FALSE(f.display.video.graphics());
  PLTEND(f.lib);
  // With nothing drawn, the file holds exactly what PLTBEG's set-up and PLTEND write.
  EXPECT_EQ(testing_support::read_file(path),
            "RO0;\r\nIP;IW;\r\nSP1;SC,      0.,  32000.,      0.,  23188.;\r\nSP0;\r\n");
}

TEST(Pltbeg, LaserJetIsAPlotterFileOfItsOwnWithItsFlag) {
  testing_support::TempDir dir;
  DeviceFixture f(dir.file("lj.plt") + "<Enter>x");
  // IPMAP is filled with 1 first so the check shows PLTBEG rewriting it to 1..15 for the LaserJet.
  f.lib.IPMAP.fill(1);
  PLTBEG(f.lib, 2903, kLibraryLevel);
  EXPECT_EQ(f.lib.IDEV, 29) << "the set-up reduces 29xx to 29, as 26xx to 26";
  EXPECT_EQ(f.lib.hp.file_unit, 3);
  EXPECT_TRUE(f.lib.hp.laserjet);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(f.lib.IPMAP(i), i);

  DeviceFixture plotter(dir.file("pen.plt") + "<Enter>x");
  // Set beforehand to show that PLTBEG clears the flag for a pen plotter.
  plotter.lib.hp.laserjet = true;
  PLTBEG(plotter.lib, 2604, kLibraryLevel);
  EXPECT_FALSE(plotter.lib.hp.laserjet);
}

TEST(Pltend, ScreenBeepsWaitsForAKeyAndReturnsToText) {
  // 'q' is not a print key, so PLTEND beeps once, takes the key and returns to colour text without
  // calling screen_print.
  DeviceFixture f("q");
  int prints = 0;
  f.lib.io.screen_print = [&](Library&, uint8_t) { ++prints; };
  PLTBEG(f.lib, dev::VGA, kLibraryLevel);
  PLTEND(f.lib);
  EXPECT_EQ(f.display.frontend.beeps(), 1);
  EXPECT_TRUE(f.display.frontend.finished());
  EXPECT_FALSE(f.display.video.graphics());
  EXPECT_EQ(f.display.video.mode(), platform::kModeColourText);
  EXPECT_EQ(prints, 0);
  EXPECT_FALSE(f.lib.backend);
  // The backend is already gone after the first PLTEND, so this call must not wait for another
  // key.
  PLTEND(f.lib);  // a second end does nothing
}

TEST(Pltend, PrintKeysOfEachScreen) {
  EXPECT_TRUE(is_print_key(27, 'P'));
  EXPECT_TRUE(is_print_key(20, 'g'));
  EXPECT_TRUE(is_print_key(22, 'H'));
  // The sideways print key 'L' is accepted for Hercules (21) only.
  EXPECT_FALSE(is_print_key(27, 'L'));  // sideways prints are Hercules only
  EXPECT_TRUE(is_print_key(21, 'L'));
  EXPECT_TRUE(is_print_key(25, '2'));
  EXPECT_FALSE(is_print_key(27, 'q'));

  // 'p' on Hercules reaches screen_print while still in graphics, and text mode is mono text
  // afterwards.
  DeviceFixture f("p", platform::hardware_for("mono"));
  uint8_t seen = 0;
  f.lib.io.screen_print = [&](Library& lib, uint8_t key) {
    seen = key;
    EXPECT_TRUE(f.display.video.graphics()) << "printed before text mode returns";
    EXPECT_EQ(lib.IDEV, dev::HERCULES);
  };
  PLTBEG(f.lib, dev::HERCULES, kLibraryLevel);
  PLTEND(f.lib);
  EXPECT_EQ(seen, 'p');
  EXPECT_EQ(f.display.video.mode(), platform::kModeMonoText);
}

// Drawing calls made in text mode leave the raster untouched; PLTRES re-enters EGA graphics with a
// clear raster, the pixel set before text_mode gone too.
TEST(Pltres, ScreenGoesBackToGraphicsAfterATextMessage) {
  DeviceFixture f;
  PLTBEG(f.lib, dev::EGA, kLibraryLevel);
  f.raster().set(3, 3, 1);
  text_mode(f.lib);
  EXPECT_FALSE(f.display.video.graphics());
  std::vector<float> xs = {1, 2}, ys = {1, 2};
  PLINE(f.lib, xs, ys, 2, 1, 1);  // nothing to draw on while in text mode
  PTEXT(f.lib, 1, 1, 1, 0.2f, 0, 11, "TEXT", 4);
  PLTRES(f.lib);
  ASSERT_TRUE(f.display.video.graphics());
  EXPECT_EQ(f.display.video.mode(), platform::kModeEga);
  EXPECT_EQ(f.lit().size(), 0u);
}

TEST(Crosshair, HerculesColumnsAndRowsAreXored) {
  DeviceFixture f("", platform::hardware_for("mono"));
  PLTBEG(f.lib, dev::TECMAR, kLibraryLevel);
  crosshair_column(f.lib, 10);
  crosshair_row(f.lib, 20);
  // A 348-pixel column and a 720-pixel row share one pixel, flipped twice and so unlit: 347 + 719
  // = 1066 lit.
  EXPECT_EQ(f.lit().size(), 348u + 720u - 2u);  // the crossing pixel is xored twice
  crosshair_column(f.lib, 10);
  crosshair_row(f.lib, 20);
  // Drawing the same column and row again flips every pixel back.
  EXPECT_TRUE(f.lit().empty());

  DeviceFixture vga;
  PLTBEG(vga.lib, dev::VGA, kLibraryLevel);
  crosshair_column(vga.lib, 10);
  // On VGA the crosshair draws nothing.
  EXPECT_TRUE(vga.lit().empty());
}

TEST(Recording, EachDeviceCallBecomesOneLine) {
  DeviceFixture f;
  std::vector<std::string> lines;
  f.lib.io.record = &lines;
  // With io.record set every call goes to the recorder, even for the PostScript code 2808, which
  // is still split into IDEV 28 and unit 8.
  PLTBEG(f.lib, 2808, kLibraryLevel);
  std::vector<float> xs = {0.5f, 1.0f, 2.0f}, ys = {1.0f, 4.0f, -3.0f};
  PLINE(f.lib, xs, ys, 3, 304, 1205);
  PLINE(f.lib, xs, ys, 0, 1, 2);  // not a screen: N = 0 draws nothing
  SYMBL(f.lib, 2.5f, 3.0f, -2);
  // The recorded text drops the trailing blanks of "LABEL   " and adds COLOUR 1.
  PTEXT(f.lib, 0.5f, 0.25f, 2, 0.155f, 90.0f, 22, "LABEL   ", 108);
  PLTRES(f.lib);
  text_mode(f.lib);
  PLTEND(f.lib);
  const std::vector<std::string> expected = {
      "PCPLON 28",
      "PLINE 3 LTYP 304 ISYM 1205: 0.5,1 1,4 2,-3",
      "SYMBL 2.5,3 ISYM -2",
      "PTEXT 0.5,0.25 MODE 2 HEIGHT 0.155 ANGLE 90 JUST 22 NCHC 108 COLOUR 1 \"LABEL\"",
      "PLTRES",
      "TEXTMODE",
      "PLTEND",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(f.lib.IDEV, 28);
  EXPECT_EQ(f.lib.ps.unit, 8);
  EXPECT_FALSE(f.display.video.graphics()) << "nothing reaches the screen";

  lines.clear();
  PLTBEG(f.lib, dev::VGA, kLibraryLevel);
  // On a screen, N = 0 is recorded as a SYMBL at the first point with ISYM 2; a negative N becomes
  // a PLINE of |N| points marked XOR.
  PLINE(f.lib, xs, ys, 0, 1, 2);  // on a screen N = 0 still marks the first point
  PLINE(f.lib, xs, ys, -2, 1, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"PCPLON 27", "SYMBL 0.5,1 ISYM 2",
                                              "PLINE 2 LTYP 1 ISYM 0 XOR: 0.5,1 1,4"}));
}

TEST(Transform, WindowMapsOntoTheGridBoxAndRowsCountFromTheTop) {
  DeviceFixture f;
  PLTBEG(f.lib, dev::VGA, kLibraryLevel);  // default page and grid
  f.lib.XMIN = 0.0f;
  f.lib.XMAX = 10.0f;
  f.lib.YMIN = 0.0f;
  f.lib.YMAX = 100.0f;
  // Default page is 23.46 wide and the grid runs from 6.73 to 16.73; pixels truncate, so 183.6
  // gives 183.
  EXPECT_EQ(XPIX(f.lib, 0.0f), 183);   // 6.73 / 23.46 * 640 = 183.6
  EXPECT_EQ(XPIX(f.lib, 10.0f), 456);  // 16.73 / 23.46 * 640 = 456.4
  // Rows count from the top: 480 less the fraction of page height, with the grid spanning 4 to 14
  // of 17.
  EXPECT_EQ(YPIX(f.lib, 0.0f), 367);   // 480 - 4 / 17 * 480 = 367.1
  EXPECT_EQ(YPIX(f.lib, 100.0f), 84);  // 480 - 14 / 17 * 480 = 84.7
  // Outside the window: not clipped, truncated toward zero.
  f.lib.XMIN = 0.0f;
  f.lib.XMAX = 640.0f;
  f.lib.GXL = f.lib.PXL = 0.0f;
  f.lib.GXR = f.lib.PXR = 1.0f;
  EXPECT_EQ(XPIX(f.lib, -0.5f), 0);
  EXPECT_EQ(XPIX(f.lib, -1.5f), -1);
  EXPECT_EQ(XPIX(f.lib, 1000.25f), 1000);
  // Huge values stop at 1e9, and NaN gives -1e9.
  EXPECT_EQ(XPIX(f.lib, 1.0e30f), 1000000000);
  EXPECT_EQ(XPIX(f.lib, std::numeric_limits<float>::quiet_NaN()), -1000000000);
}
