// Console line input, as DOS read a line from the keyboard: typed characters are
// echoed at the cursor, Backspace takes one back, Return ends the line.
#pragma once
#include <cstddef>
#include <string>

#include "platform/frontend.h"
#include "platform/video.h"

namespace platform {

std::string read_console_line(Video& video, Frontend& frontend, size_t max_chars);

}  // namespace platform
