// The plot-layout forms: the full-screen forms that edit the plot parameter set, and
// the two pieces of the main menu that belong to them (the Grid Layout command's
// prepare / form / check loop and the re-anchoring after the Multiple Axes screen).
// Every form edits the parameter set in place; tables are only read (titles, headings,
// and the data limits behind F1 on the Grid Layout form).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "data/params.h"
#include "data/store.h"
#include "plot/limits.h"
#include "util/text.h"

namespace layout {

// ---- Commands the main menu runs
// "G": GRDGEO towards the form, the Grid Layout form, GRDGEO back; repeated while the
// margins or divisions leave no grid.
void grid_layout_command(data::PlotParams& p, const data::TableStore& store);
// "S": the Specify Curves/Labels form.
void specify_curves(data::PlotParams& p, const data::TableStore& store);
// "X" / "Y": copies KAXES into the primary axis colour, runs AXMNU for that direction,
// then re-anchors; shows the screen again while axis 1 lies at or beyond the grid's far edge.
// With the store, F2 on the screen sets an axis's limits from its curves' data.
void multiple_axes_command(char DIR, data::PlotParams& p, const data::TableStore* store = nullptr);
// "N": the Note Block form (note lines, location, colour, size, void region).
void note_block(data::PlotParams& p);

// ---- Grid Layout pieces
// Margins, divisions and minor divisions as the Grid Layout form edits them; they are
// not part of the parameter set and live only around one "G" command.
struct GridForm {
  int32_t MARGL = 0, MARGR = 0, MARGB = 0, MARGT = 0;
  int32_t NDIVX = 0, NDIVY = 0, NMINX = 0, NMINY = 0;
  bool operator==(const GridForm&) const = default;
};
// The Grid Layout form itself (limits shown as real values, exit checks on leaving).
void grid_layout(GridForm& form, data::PlotParams& p, const data::TableStore& store);
// MODE 1: form fields into the grid box, page extent and primary axes (STATUS 1 and an
// error screen when the margins or divisions leave no grid); other MODE: the reverse.
void GRDGEO(int32_t MODE, int32_t& STATUS, GridForm& form, data::PlotParams& p);
// Smallest and largest data value of the curves' X (IAXIS 1) or Y (IAXIS 2) columns,
// written into the limits row of the Grid Layout form; 1.0E10 / -1.0E10 without data.
void LIMDAT(int32_t IAXIS, const data::PlotParams& p, const data::TableStore& store,
            float& DMIN, float& DMAX);

// ---- Multiple axes pieces
// The Multiple Axes screen for direction DIR ('X' or 'Y'): LABEL is the direction's
// primary label (shown and edited as axis 1's label), AXES its MXMUL (= 5) axis records,
// OPLO / OPHI the page extent of the other direction's axis 1, TYPE the axis type.
// DATA_RANGE, when given, is the range of axis k's data in stored units (nothing when its
// curves have none): F2 then sets the limits of the axis under the cursor from it,
// rounded outward to the axis's divisions.
using AxisDataRange = std::function<std::optional<plot::Range>(int32_t k)>;
void AXMNU(char DIR, util::Text<40>& LABEL, std::span<data::AxisRecord> AXES, int32_t MXMUL,
           float OPLO, float OPHI, const util::Text<3>& TYPE, const AxisDataRange& DATA_RANGE = {});
// Result of re-anchoring.
enum class Reanchor { Done, EmptyPage, BeyondGrid };
// Moves the edited direction's axis 1 onto the grid edge, rescales the other direction's
// page so the fractions around the grid stay, and copies limits and colour into the
// primary settings. EmptyPage (other page extent 0: limits and colour still copied) and
// BeyondGrid (axis 1 at or beyond the grid's far edge: nothing changed) refuse the move.
Reanchor reanchor(char DIR, data::PlotParams& p);

}  // namespace layout
