// Screen prints: the bytes each print key sends for a screen with a few lit pixels (a
// memory sink stands in for LPT1), the progress marks, stopping by a key, the FIX
// PRINTER prompt and the hook that prints to LPT1.
#include <filesystem>

#include "device_fixture.h"

using namespace device;

namespace {

const std::string ESC = "\x1b";

// A finished screen plot on IDEV with pixels lit.
struct PrintScreen : DeviceFixture {
  PrintScreen(int32_t idev, std::vector<Pixel> lit_pixels, std::string_view keys = "")
      : DeviceFixture(keys, platform::hardware_for(idev == 21 || idev == 25 ? "mono"
                                                   : idev == 20           ? "cga"
                                                   : idev == 22           ? "ega"
                                                                          : "vga")) {
    PLTBEG(lib, idev, kLibraryLevel);
    for (auto [x, y] : lit_pixels) raster().set(x, y, 1);
  }
  std::string print(char key, uint8_t status = platform::kPrinterReady) {
    platform::StringSink sink;
    printed = print_screen(lib, static_cast<uint8_t>(key), sink, status);
    return sink.data();
  }
  bool printed = false;
};

// `count` rows of `width` zero bytes, each after `lead`, with some bytes set:
// {row, byte, value}.
struct ByteSet {
  int row, index;
  uint8_t value;
};
std::string rows(std::string_view lead, int count, int width, std::string_view tail,
                 std::vector<ByteSet> set = {}, int repeat = 1) {
  std::vector<std::string> body(static_cast<size_t>(count), std::string(static_cast<size_t>(width), '\0'));
  for (const ByteSet& b : set) body[static_cast<size_t>(b.row)][static_cast<size_t>(b.index)] = static_cast<char>(b.value);
  std::string out;
  for (const std::string& r : body)
    for (int k = 0; k < repeat; ++k) out.append(lead).append(r).append(tail);
  return out;
}

std::string two_bytes(int n) { return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }

}  // namespace

TEST(ScreenPrint, LaserJetRasterOfTheColourScreens) {
  // Pixel (0, 0) is bit 7 of the first byte; (9, 2) bit 6 of the second byte of row 2.
  const std::string head = ESC + "*t100R" + ESC + "&a720h*p+450Y" + ESC + "*r1A";
  PrintScreen vga(dev::VGA, {{0, 0}, {9, 2}, {639, 479}});
  EXPECT_EQ(vga.print('H'),
            head + rows(ESC + "*b80W", 481, 80, "", {{0, 0, 0x80}, {2, 1, 0x40}, {479, 79, 0x01}}) +
                ESC + "*rB")
      << "rows 0 to 480, the last one past the screen";
  for (int y = 0; y < 480; ++y) ASSERT_EQ(vga.raster().get(0, y), 1) << "progress mark on row " << y;

  PrintScreen cga(dev::CGA, {{8, 199}});
  EXPECT_EQ(cga.print('h'), head + rows(ESC + "*b80W", 201, 80, "", {{199, 1, 0x80}}, 2) + ESC + "*rB")
      << "CGA rows go twice";
}

TEST(ScreenPrint, DotMatrixBandsInEpsonAndIbmModes) {
  // Pixel (3, 9): band 1 (rows 8..15), column 3, row 9 is bit 6.
  PrintScreen vga(dev::VGA, {{3, 9}});
  EXPECT_EQ(vga.print('p'), ESC + "A\x08" +
                                rows(ESC + "*\x06" + two_bytes(640), 61, 640, "\r\n", {{1, 3, 0x40}}) +
                                ESC + "2");
  PrintScreen ega(dev::EGA, {{639, 0}, {0, 349}});
  EXPECT_EQ(ega.print('G'),
            ESC + "A\x08" + ESC + "2" +
                rows(ESC + "L" + two_bytes(640), 44, 640, "\r\n", {{0, 639, 0x80}, {43, 0, 0x04}}) +
                ESC + "2")
      << "IBM: spacing made active, bands while y0 <= 350";
}

TEST(ScreenPrint, HerculesPrints) {
  // 720 columns, 43 bands of the 344 rows the display memory walk covers.
  PrintScreen bands(dev::TECMAR, {{719, 343}, {0, 344}});
  EXPECT_EQ(bands.print('P'),
            ESC + "A\x08" + rows(ESC + "*\x06" + two_bytes(720), 43, 720, "\r\n", {{42, 719, 0x01}}) +
                ESC + "2");

  // Sideways: per byte column, the rows from the bottom up (4k+3, 4k+2, 4k+1, 4k).
  PrintScreen side(dev::HERCULES, {{0, 347}, {0, 0}, {9, 345}});
  EXPECT_EQ(side.print('L'),
            ESC + "A\x08" +
                rows(ESC + "*" + std::string(1, '\0') + two_bytes(348), 90, 348, "\r\n",
                     {{0, 0, 0x80}, {0, 347, 0x80}, {1, 2, 0x40}}) +
                ESC + "2");
  PrintScreen dense(dev::HERCULES, {{0, 347}});
  EXPECT_EQ(dense.print('2'),
            ESC + "A\x08" +
                rows(ESC + "*\x01" + two_bytes(696), 90, 696, "\r\n", {{0, 0, 0x80}, {0, 1, 0x80}}) +
                ESC + "2")
      << "double density sends every byte twice";
}

TEST(ScreenPrint, HerculesLaserJetTurnsThePrintedRowsIntoAFaintPattern) {
  PrintScreen h(dev::HERCULES, {{0, 0}, {15, 347}});
  EXPECT_EQ(h.print('h'), ESC + "*t100R" + ESC + "&a600H" + ESC + "*p+450Y" + ESC + "*r1A" +
                              rows(ESC + "*b90W", 348, 90, "", {{0, 0, 0x80}, {347, 1, 0x01}}) +
                              ESC + "*rB");
  for (int x = 0; x < 16; ++x) EXPECT_EQ(h.raster().get(x, 100), x % 8 == 7 ? 1 : 0) << x;

  // A key during the print stops it after the row; the rest of the picture is kept.
  PrintScreen stopped(dev::HERCULES, {{0, 5}}, "x");
  EXPECT_EQ(stopped.print('H'), ESC + "*t100R" + ESC + "&a600H" + ESC + "*p+450Y" + ESC +
                                    "*r1A" + rows(ESC + "*b90W", 1, 90, "") + ESC + "*rB");
  EXPECT_EQ(stopped.raster().get(7, 0), 1);
  EXPECT_EQ(stopped.raster().get(7, 1), 0);
  EXPECT_EQ(stopped.raster().get(0, 5), 1);
  EXPECT_TRUE(stopped.display.frontend.finished()) << "the key was taken";
}

TEST(ScreenPrint, AKeyStopsABandPrintButTheClosingBytesStillGo) {
  PrintScreen vga(dev::VGA, {}, "x");
  EXPECT_EQ(vga.print('P'), ESC + "A\x08" + rows(ESC + "*\x06" + two_bytes(640), 1, 640, "\r\n") + ESC + "2");
}

TEST(ScreenPrint, PrinterNotReadyAsksOnceAndQGivesUp) {
  PrintScreen quit(dev::EGA, {{100, 100}}, "q");
  platform::Raster before = quit.raster();
  EXPECT_EQ(quit.print('H', platform::kPrinterError), "");
  EXPECT_FALSE(quit.printed);
  EXPECT_EQ(quit.display.frontend.beeps(), 1);
  EXPECT_EQ(quit.raster().pixels(), before.pixels()) << "the FIX PRINTER text is taken away again";

  PrintScreen go_on(dev::EGA, {}, "<Enter>");
  EXPECT_NE(go_on.print('G', platform::kPrinterError), "");
  EXPECT_TRUE(go_on.printed);
  EXPECT_EQ(go_on.display.frontend.beeps(), 1);
}

TEST(ScreenPrint, OnlyTheDevicesPrintKeysPrint) {
  PrintScreen vga(dev::VGA, {});
  EXPECT_EQ(vga.print('L'), "");
  EXPECT_EQ(vga.print('2'), "");
  EXPECT_FALSE(vga.printed);
}

TEST(ScreenPrint, TheEndOfPlotHookPrintsToLpt1AndReportsAFailure) {
  testing_support::TempDir dir;
  {
    DeviceFixture f("g");
    f.lib.io.lpt1 = dir.file("lpt1.bin");
    PLTBEG(f.lib, dev::VGA, kLibraryLevel);
    PLTEND(f.lib);  // the key G prints
    std::string printed = testing_support::read_file(dir.file("lpt1.bin"));
    EXPECT_EQ(printed.size(), 3 + 2 + 61 * (4 + 640 + 2) + 2u);
    EXPECT_FALSE(f.display.video.graphics());
  }
  {
    std::filesystem::create_directory(dir.file("not_a_printer"));
    // The first x is taken by the print's key check (it stops the print); the second
    // answers the message.
    DeviceFixture f("h<Enter>x{screen}x");
    f.lib.io.lpt1 = dir.file("not_a_printer");
    PLTBEG(f.lib, dev::VGA, kLibraryLevel);
    PLTEND(f.lib);  // H, printer not ready, Return prints anyway, the failure is shown
    EXPECT_NE(f.display.out.str().find(" ***** ERROR - Screen print to " + dir.file("not_a_printer")),
              std::string::npos);
    EXPECT_TRUE(f.display.frontend.finished());
    EXPECT_FALSE(f.display.video.graphics());
  }
}
