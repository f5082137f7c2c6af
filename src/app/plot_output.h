// What `miradox plot` writes for an output name: the device its extension names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct OutputDevice {
  int32_t IDEV = 0;     // as the program carries it (2808 for PostScript ...)
  bool figure = false;  // 30, 31, 32: written by the figure back end itself, no questions
};

// .pdf .svg .png (30, 31, 32), .ps .eps (28), .hpgl .hgl (26), .pcl (29); the extension
// in any letter case. Nothing for any other name.
std::optional<OutputDevice> device_for_output(std::string_view out);

}  // namespace app
