// Display settling at start-up (monitor question, device prompt, device-dependent plot
// defaults) and the device prompt that the menu's "C" command uses too.
#include <charconv>

#include "core/core.h"
#include "device/device_table.h"
#include "util/format.h"

namespace core {
namespace {

using screen::colors;

void monitor_question(int32_t& IDEV) {
  screen::FILBOX(0, 24, 0, 79, ' ', colors().IBACK);
  screen::FRAME(colors().IFRAME);
  screen::WRITS(0, 34, colors().IHILIT, " M I R A D O X ");
  screen::WRITS(6, 33, colors().IHILIT, " Monitor Type ");
  static constexpr std::string_view kLines[4] = {
      "Your monochrome monitor must be Hercules compatable or",
      "be driven by a Tecmar Graphics Master card.  Sending",
      "graphics to other monochrome monitors could damage the",
      "monitor.  Please enter (H)ercules, (T)ecmar or (Q)uit."};
  for (int i = 0; i < 4; ++i)
    screen::WRITS(8 + i, 13, colors().ITEXT, kLines[i]);
  screen::WRITS(13, 34, colors().ITEXT, "(H/T/Q) ===> ");
  screen::SETCUR(13, 46);
  for (;;) {
    uint8_t ch = screen::GETKEY();
    if (ch == 'T' || ch == 't') {
      IDEV = device::dev::TECMAR;
      return;
    }
    if (ch == 'H' || ch == 'h') return;
    if (ch == 'Q' || ch == 'q') {
      screen::CLS();
      screen::console_line(" USER REQUEST");
      throw screen::ProgramStop(" USER REQUEST", 0);
    }
    screen::BEEP();
  }
}

// One free-format integer from a console line; anything that is not a number gives 0.
int32_t read_integer() {
  std::string line = screen::console_read_line(128);
  size_t b = line.find_first_not_of(" ,\t");
  if (b == std::string::npos) return 0;
  size_t e = line.find_first_of(" ,\t", b);
  std::string_view item(line.data() + b, (e == std::string::npos ? line.size() : e) - b);
  if (!item.empty() && item[0] == '+') item.remove_prefix(1);
  int32_t v = 0;
  auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
  return ec == std::errc() && p == item.data() + item.size() ? v : 0;
}

}  // namespace

void DEVASK(int32_t& IDEV) {
  const screen::HelpScreen help_screen("device");
  screen::CLS();
  screen::console_line("");
  screen::console_line(" ***** The current plotting device is " + util::i_text(IDEV, 2) + " *****");
  screen::console_line("");
  screen::console_line(" The following are the available devices: ");
  screen::console_line(std::string(42, '-'));
  for (const device::DeviceInfo& d : device::all_devices()) screen::console_line(d.menu_line);
  screen::console_line("");
  const std::string last = util::i_text(device::kLastDevice, 2);
  screen::console_text(" Input choice (20-" + last + ") ===> ");
  // The device changes only to a valid choice: a Ctrl-C at the prompt, from which the
  // quit question's Esc leads back to the menu, leaves the device in use as it was.
  int32_t choice = read_integer();
  while (!device::device_row(choice)) {
    screen::BEEP();
    screen::console_line("");
    screen::console_line("");
    screen::console_line(" ***** ERROR - your input is invalid");
    screen::console_text(" Please try again (between 20 & " + last + ") ===> ");
    choice = read_integer();
  }
  IDEV = choice;
}

void settle_display(Session& s) {
  data::set_defaults(s.params, s.store);
  // The monitor question only when the display differs from the last run's; a code
  // that is no screen at all is always asked for, remembered or not.
  if (s.IDEV != s.LASTDV && s.IDEV == device::dev::HERCULES) monitor_question(s.IDEV);
  if (!device::is_screen(s.IDEV)) {
    screen::CLS();
    screen::BEEP();
    DEVASK(s.IDEV);
  }
  s.LASTDV = s.IDEV;
  screen::CLS();
  const platform::Hardware& hw = s.toolkit.hardware;
  s.item_colours = data::set_device_defaults(s.params, s.IDEV, hw.ega_present && hw.ega_memory_kb <= 64);
}

std::string device_status_text(int32_t IDEV) {
  const device::DeviceInfo* d = device::device_row(device::split_unit(IDEV).code);
  if (!d) return {};
  std::string line(34, ' ');
  const std::string_view status = d->status.substr(0, line.size());
  std::copy(status.begin(), status.end(), line.begin());
  return line;
}

}  // namespace core
