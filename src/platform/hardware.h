// The display hardware that detection reports, chosen by MIRADOX_ADAPTER:
// vga, ega, ega64 (EGA with 64 KB), cga, mono (Hercules), none.
#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

// What the BIOS services of display detection answer on this machine.
struct Hardware {
  int display_combination = 0;  // active display code of BIOS service 1Ah (0: not supported)
  bool ega_present = false;     // BIOS service 12h/10h answered
  int ega_memory_kb = 256;      // display memory that the EGA reports
  int equipment_video = 2;      // initial video mode field (bits 4-5) of the equipment word
  int text_mode = 3;            // the text mode the machine starts in
};

Hardware hardware_for(std::string_view adapter_name);
// From MIRADOX_ADAPTER, default vga.
Hardware detect_hardware();

}  // namespace platform
