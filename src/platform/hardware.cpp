// Display hardware chosen by MIRADOX_ADAPTER, expressed as the BIOS would report it.
#include "platform/hardware.h"

#include <cstdlib>

namespace platform {

Hardware hardware_for(std::string_view name) {
  Hardware hw;
  if (name == "ega" || name == "ega64") {
    hw.ega_present = true;
    hw.ega_memory_kb = name == "ega64" ? 64 : 256;
  } else if (name == "cga") {
    hw.equipment_video = 1;
  } else if (name == "mono") {
    hw.equipment_video = 3;
    hw.text_mode = 7;
  } else if (name == "none") {
    hw.equipment_video = 0;
  } else {  // vga, and anything unknown
    hw.display_combination = 8;
  }
  return hw;
}

Hardware detect_hardware() {
  const char* name = std::getenv("MIRADOX_ADAPTER");
  return hardware_for(name ? name : "vga");
}

}  // namespace platform
