// Fixed-column number fields for device output (Fw.d, Iw) that never turn into
// asterisks: a value too wide for its field is written in full, one field wider, so a
// PostScript file or a number text always holds the real value.
#pragma once
#include <cstdint>
#include <string>

#include "util/format.h"

namespace device {

inline void append_f(std::string& out, double value, int width, int decimals) {
  size_t start = out.size();
  util::edit_f(out, value, width, decimals);
  if (out.find('*', start) == std::string::npos) return;
  out.resize(start);
  std::string wide;
  util::edit_f(wide, value, 60, decimals);
  out += wide.substr(wide.find_first_not_of(' '));
}

inline void append_i(std::string& out, int64_t value, int width) {
  size_t start = out.size();
  util::edit_i(out, value, width);
  if (out.find('*', start) == std::string::npos) return;
  out.resize(start);
  out += std::to_string(value);
}

}  // namespace device
