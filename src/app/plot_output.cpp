// Output names of `miradox plot` to devices.
#include "app/plot_output.h"

#include <algorithm>
#include <cctype>

#include "device/library.h"

namespace app {

std::optional<OutputDevice> device_for_output(std::string_view out) {
  size_t dot = out.find_last_of('.');
  size_t slash = out.find_last_of('/');
  // The last dot must come after the last slash, so "out.d/plot" has no extension and gives
  // nothing.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  std::string ext(out.substr(dot + 1));
  // Lowered so that ".PDF" and ".pdf" name the same device; the unsigned char keeps tolower
  // defined for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const int32_t IDEV = device::device_for_extension(ext);
  // A code of 0 means the extension names no device.
  if (IDEV == 0) return std::nullopt;
  return OutputDevice{IDEV, device::family_of(IDEV) == device::Family::Figure};
}

}  // namespace app
