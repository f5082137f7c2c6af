// A toolkit over a headless display whose keys come from a script text, for benchmarks
// that run screens (the import, the DATA reader's messages).
#pragma once
#include <sstream>
#include <string_view>

#include "platform/script_frontend.h"
#include "platform/video.h"
#include "screen/screen.h"

struct Headless {
  explicit Headless(std::string_view keys = "")
      : frontend(video, keys, out), tk(video, frontend), scope(tk) {
    screen::IOINIT(350);
  }
  platform::Video video;
  std::ostringstream out;
  platform::ScriptFrontend frontend;
  screen::Toolkit tk;
  screen::ToolkitScope scope;
};
