// MIRADOX: tables, curve fits and X-Y plots in an 80 x 25 text screen.
// Usage: miradox              (in a terminal)
//        miradox --script FILE (headless: keys from FILE, screens to standard output)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/core.h"
#include "platform/hardware.h"
#include "platform/script_frontend.h"
#include "platform/term_frontend.h"

namespace {

int run(platform::Video& video, platform::Frontend& frontend, const platform::Hardware& hw) {
  core::Session session(video, frontend, hw, core::store_budget_from_env());
  core::startup(session);
  core::main_loop(session);
  return 0;
}

int usage() {
  std::cerr << "usage: miradox [--script FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::Hardware hw = platform::detect_hardware();
  platform::Video video(hw.text_mode);
  std::string message;
  int status = 0;

  if (argc == 3 && std::string(argv[1]) == "--script") {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::cerr << "miradox: cannot read script " << argv[2] << "\n";
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
      platform::ScriptFrontend frontend(video, text.str(), std::cout);
      frontend.on_exhausted([] {
        std::cout.flush();
        std::exit(3);
      });
      status = run(video, frontend, hw);
    } catch (const platform::ScriptError& e) {
      std::cerr << "miradox: " << e.what() << "\n";
      return 2;
    } catch (const screen::ProgramStop& stop) {
      message = stop.what();
      status = stop.status;
    }
  } else if (argc == 1) {
    try {
      platform::TermFrontend frontend(video);
      status = run(video, frontend, hw);
    } catch (const screen::ProgramStop& stop) {
      message = stop.what();
      status = stop.status;
    } catch (const std::runtime_error& e) {  // no usable terminal, or the keyboard went away
      std::cerr << "miradox: " << e.what() << "\n";
      return 1;
    }
  } else {
    return usage();
  }
  if (!message.empty()) std::cout << message << "\n";
  return status;
}
