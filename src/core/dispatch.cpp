// Where the main menu hands its commands to the other subsystems.
#include "core/core.h"
#include "layout/layout.h"

namespace core {
namespace {
// A command whose subsystem is not part of this build yet: say so and go back.
void not_available() {
  screen::CLS();
  screen::console_line(" This function is not available in this version.");
  screen::HITKEY();
}
}  // namespace

void run_file_storage(Session&, bool) { not_available(); }
void run_table_editor(Session& s) { entry::TABED(s.ITABLE, s.store, s.equations); }
void run_plot(Session&) { not_available(); }
void run_grid_layout(Session& s) { layout::grid_layout_command(s.params, s.store); }
void run_specify_curves(Session& s) { layout::specify_curves(s.params, s.store); }
void run_multiple_axes(Session& s, char direction) { layout::multiple_axes_command(direction, s.params); }
void run_note_block(Session& s) { layout::note_block(s.params); }

}  // namespace core
