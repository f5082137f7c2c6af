// Screen prints: the finished screen plot copied to a printer on LPT1, started by a key
// at the end of the plot. Dot-matrix printers get Epson or IBM bit-image bands (and, from
// the Hercules screens, a sideways picture); a LaserJet gets raster rows. A key pressed
// during the print stops it after the current band or row; the closing bytes still go.
//
// Pixels are read from the screen raster (a pixel counts when it is not 0). The Hercules
// screens are read as their display memory was laid out: four banks, byte (bank b,
// byte-row r, column c) holding the 8 pixels from x = 8c of screen row 4r + b.
#include <string>

#include "device/device.h"
#include "screen/screen.h"

namespace device {

namespace {

constexpr char ESC = '\x1b';
constexpr std::string_view kFixPrinter = "*** FIX PRINTER - HIT C/R TO CONTIN, Q TO QUIT ***";
constexpr int kHerculesByteColumns = 90, kHerculesRows = 348;

// The bytes of one print and whether a key has stopped it.
class PrintJob {
 public:
  explicit PrintJob(platform::ByteSink& out) : out_(out) {}
  void put(std::string_view bytes) { out_.write(bytes); }
  // After a band or row: a waiting key (consumed) stops the print.
  bool stopped_by_key() {
    return screen::POLKEY().has_value();
  }

 private:
  platform::ByteSink& out_;
};

std::string escape(std::string_view rest) { return std::string(1, ESC).append(rest); }

void put_count(std::string& out, int count) {
  out += static_cast<char>(count & 0xFF);
  out += static_cast<char>((count >> 8) & 0xFF);
}

// Eight pixels of row y from x0, bit 7 the leftmost.
uint8_t row_byte(const platform::Raster& r, int x0, int y) {
  uint8_t b = 0;
  for (int k = 0; k < 8; ++k)
    if (r.get(x0 + k, y) != 0) b |= static_cast<uint8_t>(0x80 >> k);
  return b;
}

// Eight pixels of column x from row y0 down, bit 7 the top one.
uint8_t column_byte(const platform::Raster& r, int x, int y0) {
  uint8_t b = 0;
  for (int k = 0; k < 8; ++k)
    if (r.get(x, y0 + k) != 0) b |= static_cast<uint8_t>(0x80 >> k);
  return b;
}

// Rows the prints of devices 20, 22, 27 cover (0..R, R included).
int print_rows(int32_t IDEV) {
  switch (adapter_of(IDEV)) {
    case Adapter::Cga: return 200;
    case Adapter::Ega: return 350;
    default: return 480;
  }
}

// Bit-image bands of 8 rows from y0 = 0 to last_band, `columns` wide.
void dot_matrix(PrintJob& job, const platform::Raster& r, int columns, int last_band, bool ibm) {
  job.put(escape("A\x08"));
  if (ibm) job.put(escape("2"));
  for (int y0 = 0; y0 <= last_band; y0 += 8) {
    std::string band = ibm ? escape("L") : escape("*\x06");
    put_count(band, columns);
    for (int x = 0; x < columns; ++x) band += static_cast<char>(column_byte(r, x, y0));
    band += "\r\n";
    job.put(band);
    if (job.stopped_by_key()) break;
  }
  job.put(escape("2"));
}

// LaserJet raster at 100 dpi, 80 bytes a row; CGA rows go twice (double height). Pixel
// (0, y) is lit after each row as a progress mark.
void laserjet_raster(PrintJob& job, platform::Raster& r, int32_t IDEV) {
  job.put(escape("*t100R"));
  job.put(escape("&a720h*p+450Y"));
  job.put(escape("*r1A"));
  const int R = print_rows(IDEV);
  for (int y = 0; y <= R; ++y) {
    std::string row = escape("*b80W");
    for (int c = 0; c < 80; ++c) row += static_cast<char>(row_byte(r, 8 * c, y));
    job.put(row);
    if (adapter_of(IDEV) == Adapter::Cga) job.put(row);
    r.set(0, y, 1);
    if (job.stopped_by_key()) break;
  }
  job.put(escape("*rB"));
}

// Sideways: one band per display byte column, the 348 rows from the bottom up in the
// order the four banks hold them; double density sends every byte twice.
void hercules_sideways(PrintJob& job, const platform::Raster& r, bool double_density) {
  job.put(escape("A\x08"));
  for (int c = 0; c < kHerculesByteColumns; ++c) {
    std::string band = escape("*");
    band += double_density ? '\x01' : '\x00';
    put_count(band, double_density ? 2 * kHerculesRows : kHerculesRows);
    for (int k = kHerculesRows / 4 - 1; k >= 0; --k) {
      for (int b = 3; b >= 0; --b) {
        char byte = static_cast<char>(row_byte(r, 8 * c, 4 * k + b));
        band += byte;
        if (double_density) band += byte;
      }
    }
    band += "\r\n";
    job.put(band);
    if (job.stopped_by_key()) break;
  }
  job.put(escape("2"));
}

// LaserJet raster of the Hercules memory, 90 bytes a row; each byte sent is replaced by
// 01h on the screen, so the printed part turns into a faint dotted pattern.
void hercules_laserjet(PrintJob& job, platform::Raster& r) {
  job.put(escape("*t100R"));
  job.put(escape("&a600H"));
  job.put(escape("*p+450Y"));
  job.put(escape("*r1A"));
  for (int y = 0; y < kHerculesRows; ++y) {
    std::string row = escape("*b90W");
    for (int c = 0; c < kHerculesByteColumns; ++c) {
      row += static_cast<char>(row_byte(r, 8 * c, y));
      for (int k = 0; k < 8; ++k) r.set(8 * c + k, y, k == 7 ? 1 : 0);
    }
    job.put(row);
    if (job.stopped_by_key()) break;
  }
  job.put(escape("*rB"));
}

// The printer is not ready: the FIX PRINTER text (in XOR, so writing it again takes it
// away) and a key. True when the user gives up with Q.
bool user_gives_up(Library& lib) {
  PTEXT(lib, 0.5f, 0.5f, 2, 0.1f, 0.0f, 22, kFixPrinter, -50);
  screen::BEEP();
  uint8_t key = screen::GETKEY();
  PTEXT(lib, 0.5f, 0.5f, 2, 0.1f, 0.0f, 22, kFixPrinter, -50);
  return key == 'Q' || key == 'q';
}

bool hercules(int32_t IDEV) { return adapter_of(IDEV) == Adapter::Hercules; }

}  // namespace

bool print_screen(Library& lib, uint8_t key, platform::ByteSink& printer, uint8_t status) {
  if (!is_print_key(lib.IDEV, key) || !screen::tk().video.graphics()) return false;
  if (status != platform::kPrinterReady && user_gives_up(lib)) return false;
  platform::Raster& r = screen::tk().video.raster();
  PrintJob job(printer);
  const bool ibm = key == 'G' || key == 'g';
  if (hercules(lib.IDEV)) {
    switch (key) {
      case 'L': case 'l': hercules_sideways(job, r, false); break;
      case '2': hercules_sideways(job, r, true); break;
      case 'H': case 'h': hercules_laserjet(job, r); break;
      default: dot_matrix(job, r, 8 * kHerculesByteColumns, 8 * 42, ibm); break;
    }
  } else if (key == 'H' || key == 'h') {
    laserjet_raster(job, r, lib.IDEV);
  } else {
    dot_matrix(job, r, 640, print_rows(lib.IDEV), ibm);
  }
  return true;
}

void print_screen_to_lpt1(Library& lib, uint8_t key) {
  platform::Printer printer(lib.io.lpt1);
  uint8_t status = printer.status();
  if (!print_screen(lib, key, printer, status)) return;  // given up, or not a print key
  if (printer.close()) return;
  text_mode(lib);
  screen::BEEP();
  screen::console_line("");
  screen::console_line(" ***** ERROR - Screen print to " + printer.target() +
                       " failed: " + printer.error());
  screen::HITKEY();
}

}  // namespace device
