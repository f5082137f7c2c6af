// Where HP-GL command pieces go: one record of the plotter file (device 26), or the
// serial port of COM1 / COM2 (devices 23, 24). The drawing routines check each send and
// end the plot when the user quits or the port has failed.
#include <string>

#include "device/device.h"
#include "device/hpgl.h"
#include "screen/screen.h"
#include "util/format.h"

namespace device {

int32_t plotter_port(const Library& lib) {
  const DeviceInfo* d = find_device(lib.IDEV);
  return d && d->com_port != 0 ? d->com_port : lib.hp.file_unit;
}

void console_fresh_line() {
  if (screen::tk().video.cursor_col() != 0) screen::console_text("\r\n");
}

namespace {

// One command piece as records of the plotter file, at most 127 characters a line.
void append_records(std::string& records, std::string_view piece) {
  do {
    std::string_view line = piece.substr(0, kFileLineLength);
    piece.remove_prefix(line.size());
    records.append(line).append("\r\n");
  } while (!piece.empty());
}

void write_records(Library& lib, std::string_view piece) {
  if (!lib.hp.out) return;
  std::string records;
  append_records(records, piece);
  lib.hp.out->write(records);  // a failed write is reported when the file is closed
}

}  // namespace

PieceBatch::PieceBatch(Library& lib) : lib_(lib), to_file_(plots_to_file(lib.IDEV) && !lib.io.record) {}

PieceBatch::~PieceBatch() { flush(); }

bool PieceBatch::send(std::string_view piece) {
  if (!to_file_) return send_checked(lib_, piece);
  append_records(records_, piece);
  if (records_.size() >= kBlock) flush();
  return true;
}

void PieceBatch::flush() {
  if (!records_.empty() && lib_.hp.out) lib_.hp.out->write(records_);
  records_.clear();
}

void HPFILE(Library& lib, int32_t UNIT, std::string_view STRING, int32_t& ISTAT) {
  (void)UNIT;  // the one plotter file of the plot
  write_records(lib, STRING.substr(0, STRING.find(kTerminator)));
  ISTAT = kSent;
}

void HPPLOT(Library& lib, int32_t PORT, std::string_view STRING, int32_t& ISTAT) {
  if (plots_to_file(lib.IDEV)) {
    HPFILE(lib, PORT, STRING, ISTAT);
  } else if (PORT == 1 || PORT == 2) {
    SERSND(lib, PORT, STRING, ISTAT);
  } else {
    ISTAT = kNoPort;
  }
}

int32_t send_piece(Library& lib, std::string_view piece) {
  if (lib.io.record) return kSent;
  if (plots_to_file(lib.IDEV)) {
    // The whole piece: a label may hold the terminator character as text.
    write_records(lib, piece);
    return kSent;
  }
  int32_t port = plotter_port(lib);
  if (port != 1 && port != 2) return kNoPort;
  return serial_send(lib, port, piece);
}

bool send_checked(Library& lib, std::string_view piece) {
  int32_t istat = send_piece(lib, piece);
  if (istat == kSent) return true;
  screen::BEEP();
  console_fresh_line();
  if (istat == kUserQuit || istat == kGaveUpWaiting) {
    screen::console_line(" [ user requested quit ]");
  } else {
    for (const std::string& record :
         util::free_form({std::string_view(" ***** ERROR - quit - HPPLOT ISTAT="), istat}))
      screen::console_line(record);
    if (lib.hp.serial && !lib.hp.serial->error().empty())
      screen::console_line(" " + lib.hp.serial->error());
    screen::console_line(" The plot is abandoned.");
    screen::HITKEY();
  }
  lib.hp.status = 0;
  return false;
}

}  // namespace device
