// What `miradox plot` writes for an output name: the device its extension names, and the
// answers that device's set-up dialogue is given in place of a user.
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

// The keys that answer the set-up questions of a PostScript or plotter-file plot so it
// writes to `file`: the file name, and the orientation (plotters also take the default
// pen velocity, plotter model 1, the pen map as it is, the default grid style and the
// ready prompt). Nothing for a figure device.
std::string setup_answers(const OutputDevice& device, const std::string& file, bool portrait);

// The keys of a script that type `text` literally.
std::string typed(std::string_view text);

}  // namespace app
