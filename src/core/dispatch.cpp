// Where the main menu hands its commands to the other subsystems.
#include "core/core.h"
#include "data/data.h"
#include "device/device_table.h"
#include "layout/layout.h"
#include "plot/limits.h"

namespace core {

void run_file_storage(Session& s, bool write) {
  s.menu_message = write ? data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved)
                         : data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
}
void run_table_editor(Session& s) {
  const std::string said = entry::TABED(s.ITABLE, s.store, s.equations);
  if (!said.empty()) s.menu_message = {said};
}
// "D": the plot, then, unless a serial plotter was declined, the offer of the curve fit
// information when any curve is a fit.
void run_plot(Session& s) {
  plot::DOPLOT(plot::Mode::Plot, s.IDEV, s.store, s.params, s.item_colours, s.lib, s.plot_state);
  s.menu_message = plot::points_outside_limits(s.params, s.store);
  const device::DeviceInfo* d = device::find_device(s.IDEV);
  if (d && d->kind == device::Kind::Plotter && s.lib.hp.status == 0) return;
  screen::CLS();
  const data::PlotParams& p = s.params;
  bool fitted = false;
  for (int i = 0; i < data::NCURV; ++i)
    fitted = fitted || (p.IXTBL[i] != 0 && p.IYTBL[i] != 0 && p.IFTYP[i] != data::fittype::Connect &&
                        p.IFTYP[i] != data::fittype::ConnectUnsorted);
  if (!fitted) return;
  screen::console_line(" Do you want to see curve fit information (Y/N) ?");
  char ans = screen::ASKYN();
  if (ans == 'Y')
    plot::DOPLOT(plot::Mode::FitInformation, s.IDEV, s.store, s.params, s.item_colours, s.lib,
                 s.plot_state);
}
void run_grid_layout(Session& s) { layout::grid_layout_command(s.params, s.store); }
void run_specify_curves(Session& s) { layout::specify_curves(s.params, s.store); }
void run_multiple_axes(Session& s, char direction) {
  layout::multiple_axes_command(direction, s.params, &s.store);
}
void run_note_block(Session& s) { layout::note_block(s.params); }

}  // namespace core
