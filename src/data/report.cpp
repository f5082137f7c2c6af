// Console messages shared by the DATA and PLOT PARAMETERS readers and writers.
#include "data/report.h"

#include <cerrno>

#include "screen/screen.h"

namespace data {

void free_line(std::initializer_list<util::Item> items) {
  for (const std::string& record : util::free_form(items)) screen::console_line(record);
}

void read_error_pause() { screen::PAUSE(" READ ERROR"); }

void show_write_error(std::string_view what, int code) {
  screen::CLS();
  screen::console_line("");
  screen::console_line(std::string(" ***** ERROR - Writing ") + std::string(what) +
                       " - IOVAL=" + int_text(code, 8));
  screen::console_line(" Check disk and try again ");
  if (code == ENOSPC) {
    screen::console_line("");
    screen::console_line(" (Disk is full)");
  }
  screen::HITKEY();
}

std::string int_text(int64_t value, int width) {
  std::string s;
  util::edit_i(s, value, width);
  return s;
}

}  // namespace data
