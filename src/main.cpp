// MIRADOX: tables, curve fits and X-Y plots in an 80 x 25 text screen.
// The command forms are read in app/command_line; this file only runs the one asked for.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "app/import_command.h"
#include "app/plot_command.h"
#include "core/core.h"
#include "help/help.h"
#include "platform/hardware.h"
#include "screen/quit_key.h"
#include "platform/script_frontend.h"
#include "platform/signals.h"
#include "platform/term_frontend.h"

namespace {

int run(platform::Video& video, platform::Frontend& frontend, const platform::Hardware& hw) {
  screen::QuitKeyFilter keys(frontend);
  help::HelpFrontend with_help(keys, video);
  core::Session session(video, with_help, hw, core::store_budget_from_env());
  platform::set_termination_hook([&session] { core::write_recovery(session); });
  core::startup(session);
  core::main_loop(session);
  return 0;
}

int usage_error(const std::string& error) {
  std::cerr << "miradox: " << error << "\n" << app::usage_text();
  return 2;
}

int plot_to_file(const app::PlotRequest& request) {
  if (auto failure = app::run_plot_command(request, std::cout)) {
    std::cerr << "miradox: " << failure->message << "\n";
    return failure->status;
  }
  return 0;
}

int import_to_file(const app::ImportArgs& args) {
  app::ImportRequest request{args.file, args.out, {}};
  for (int item : args.items) request.choice.items.push_back(item);
  for (const app::ImportArgs::Offset& o : args.offsets)
    request.choice.offsets.push_back({o.column, o.first, o.value});
  if (auto failure = app::run_import_command(request, std::cerr)) {
    std::cerr << "miradox: " << failure->message << "\n";
    return failure->status;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const app::Command command = app::parse_command_line(argc, argv);
  switch (command.form) {
    case app::Form::UsageError: return usage_error(command.error);
    case app::Form::Help: std::cout << app::usage_text(); return 0;
    case app::Form::Version: std::cout << app::version_line() << "\n"; return 0;
    case app::Form::Plot: return plot_to_file(command.plot);
    case app::Form::Import: return import_to_file(command.import);
    case app::Form::Script:
    case app::Form::Interactive: break;
  }
  const platform::Hardware hw = platform::detect_hardware();
  platform::Video video(hw.text_mode);
  std::string message;
  int status = 0;

  if (command.form == app::Form::Script) {
    std::ifstream in(command.script, std::ios::binary);
    if (!in) {
      std::cerr << "miradox: cannot read script " << command.script << "\n";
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
  } else {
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
  }
  if (!message.empty()) std::cout << message << "\n";
  return status;
}
