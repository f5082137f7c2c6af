// Output names of `miradox plot` to devices.
#include "app/plot_output.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "device/library.h"

namespace app {

std::optional<OutputDevice> device_for_output(std::string_view out) {
  size_t dot = out.find_last_of('.');
  size_t slash = out.find_last_of('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  std::string ext(out.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  namespace dev = device::dev;
  struct Row {
    std::string_view ext;
    OutputDevice device;
  };
  static constexpr std::array<Row, 8> kRows = {{
      {"pdf", {dev::PDF, true}},
      {"svg", {dev::SVG, true}},
      {"png", {dev::PNG, true}},
      {"ps", {dev::POSTSCRIPT * 100 + 8, false}},
      {"eps", {dev::POSTSCRIPT * 100 + 8, false}},
      {"hpgl", {dev::PLOTTER_FILE * 100 + 4, false}},
      {"hgl", {dev::PLOTTER_FILE * 100 + 4, false}},
      {"pcl", {dev::LASERJET * 100 + 4, false}},
  }};
  for (const Row& r : kRows)
    if (r.ext == ext) return r.device;
  return std::nullopt;
}

}  // namespace app
