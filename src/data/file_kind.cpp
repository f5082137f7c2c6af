// Telling a DATA file from a PLOT PARAMETERS file by how it opens, so that two names given
// the wrong way round are said as such before either reader meets records it cannot read.
#include <charconv>
#include <vector>

#include "data/data.h"
#include "screen/screen.h"

namespace data {
namespace {

// The whole numbers that open a record, up to the first item that is not one.
std::vector<long> leading_integers(std::string_view record, size_t most) {
  std::vector<long> out;
  const char* p = record.data();
  const char* const end = p + record.size();
  while (out.size() < most) {
    while (p < end && (*p == ' ' || *p == ',' || *p == '\t')) ++p;
    long v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || (next < end && *next != ' ' && *next != ',' && *next != '\t' && *next != '\r'))
      break;
    out.push_back(v);
    p = next;
  }
  return out;
}

// One line inside the frame where the reading messages stand, then a key.
void say_swapped(std::string_view line) {
  const screen::ColorSet& c = screen::colors();
  screen::BEEP();
  screen::WRITS(10, 10, c.IHILIT, line);
  screen::WRITS(11, 10, c.ICAPT, "please hit any key and try again...");
  screen::GETKEY();
  screen::FILBOX(10, 11, 2, 77, ' ', c.IBACK);
}

}  // namespace

FileKind file_kind(InputLines& in, const Version& version) {
  std::string record;
  const bool versioned = version.view() >= Version("V4.0").view();
  bool read = in.next_line(record) && (!versioned || in.next_line(record));
  in.rewind();
  if (!read) return FileKind::Other;
  const std::vector<long> items = leading_integers(record, 2);
  if (!items.empty() && items[0] == 9) return FileKind::Params;  // the counts record
  if (items.size() == 2 && items[1] >= 1 && items[0] == 10 + 30 * items[1]) return FileKind::Data;
  return FileKind::Other;
}

bool given_swapped(InputLines* data_in, const Version& data_version, InputLines* param_in,
                   const Version& param_version, Refused& refused) {
  if (data_in && file_kind(*data_in, data_version) == FileKind::Params) {
    say_swapped("This is a PLOT PARAMETERS file - give it as the PLOT PARAMETERS file");
    refused = Refused::Data;
    return true;
  }
  if (param_in && file_kind(*param_in, param_version) == FileKind::Data) {
    say_swapped("This is a DATA file - give it as the DATA file");
    refused = Refused::Param;
    return true;
  }
  return false;
}

}  // namespace data
