// Undo stories: each edit the user can make to the tables, made by the real editor or
// command code from keys, is one change; Ctrl-Z in the table editor brings back the whole
// store as it was, cell for cell (counted or not), counts, titles and headings of every
// table, and Ctrl-Y brings back the store as the edit left it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/data.h"
#include "entry_fixture.h"
#include "fit/fit.h"
#include "fitinfo/fitinfo.h"
#include "support/same_tables.h"

namespace {

using entry_test::Session;

// Table 1: 5 rows x 3 columns of 100*r + c, titled and headed, with cells left over past
// both counts (rows 6-7, column 4), which an edit that grows the table must zero and undo
// must bring back. Table 2 holds a little more, so that a story touching the wrong table
// shows.
void prepare(data::TableStore& store) {
  data::TableWriter fill = store.without_undo();
  for (int32_t r = 1; r <= 7; ++r)
    for (int32_t c = 1; c <= 4; ++c) fill.set_value(1, r, c, static_cast<float>(100 * r + c));
  fill.set_counts(1, 5, 3);
  fill.set_title(1, "RUN 7");
  fill.set_heading(1, 1, "TIME");
  fill.set_heading(1, 2, "TEMP");
  fill.set_heading(1, 3, "FLOW");
  fill.fill_cells(2, {.r1 = 1, .r2 = 3, .c1 = 1, .c2 = 2}, -0.0005f);
  fill.set_counts(2, 3, 2);
  fill.set_title(2, "SPARE");
}

// Fits a line to table 1's columns 1 and 2 and generates the fit into column 4 from
// the X values of column 1, through the fit information menu.
void fit_to_column(Session& s) {
  std::vector<float> px, py;
  for (int32_t r = 1; r <= 5; ++r) {
    px.push_back(s.store.value(1, r, 1));
    py.push_back(s.store.value(1, r, 2));
  }
  fitinfo::CurveFit line;
  line.fitted = true;
  fit::LsqWork work;
  fit::LSQFIT(px, py, 5, 1, line.NDEG, line.A, fit::MAXC, work, line.ISTAT);
  fit::StintpState stintp;
  const fitinfo::FitCurve curve{1, 1, 1, 1, 2, data::fittype::Polynomial, "LIN", "LIN"};
  fitinfo::FITINF(curve, px, py, 5, line, stintp, s.store);
}

// Reads a general text file of two rows and two columns over table 1 (five rows, three
// columns) from the File/Storage screen.
void import_merge(Session& s) {
  testing_support::TempDir dir;
  const std::string file = dir.file("two.txt");
  testing_support::write_file(file, "0.5 -1\n1.5 -0.0\n");
  testing_support::ScriptedDisplay keys(file + "<F4>1<Enter>N<Enter>0<Enter>0<Enter>1<Enter>");
  screen::Toolkit toolkit(keys.video, keys.frontend);
  screen::ToolkitScope scope(toolkit);
  screen::IOINIT(350);
  data::PlotParams params;
  data::TableStore scratch;  // set_defaults empties the tables it is given
  scratch.obtain(s.store.MAXTAB, 1, s.store.MAXCOL);
  data::set_defaults(params, scratch);
  data::SavedState saved;
  data::FileName data_name{"NONE"}, param_name{"NONE"};
  data::read_files(data_name, param_name, s.store, params, saved);
  EXPECT_TRUE(keys.frontend.finished());
}

struct Story {
  const char* name;
  std::string keys;  // for the table editor on table 1, or the command's own keys
  void (*run)(Session&) = [](Session& s) { s.edit(1); };
};

std::string story_name(const testing::TestParamInfo<Story>& info) { return info.param.name; }
void PrintTo(const Story& story, std::ostream* os) { *os << story.name << " (" << story.keys << ")"; }

class EditorUndo : public testing::TestWithParam<Story> {};

TEST_P(EditorUndo, CtrlZBringsBackTheStoreAndCtrlYTheEdit) {
  const Story& story = GetParam();
  Session edit(story.keys);
  prepare(edit.store);
  const data::TableStore before = edit.store;
  story.run(edit);
  ASSERT_EQ(edit.store.undo.undoable(), 1u) << "the edit is one change";

  // Opening the table again shows the store as the user sees it after the edit: an
  // erased table starts again as one row of zeros, which is no change of its own.
  Session shown("<Esc>");
  shown.store = edit.store;
  shown.edit(1);
  const data::TableStore after = shown.store;
  ASSERT_FALSE(testing_support::same_tables(after, before)) << "the edit changed nothing";

  Session undo("<C-z><Esc>");
  undo.store = after;
  undo.edit(1);
  EXPECT_TRUE(testing_support::same_tables(undo.store, before));
  EXPECT_EQ(undo.beeps(), 0) << "nothing to take back";
  EXPECT_EQ(undo.store.undo.redoable(), 1u);

  Session redo("<C-y><Esc>");
  redo.store = undo.store;
  redo.edit(1);
  EXPECT_TRUE(testing_support::same_tables(redo.store, after));
  EXPECT_EQ(redo.beeps(), 0) << "nothing to do again";
}

INSTANTIATE_TEST_SUITE_P(
    Stories, EditorUndo,
    testing::Values(Story{"TypedCell", "<Tab>42.5<Enter><Esc>"},
                    Story{"NewRow", "<Down><Down><Down><Down><Down><Esc>"},
                    Story{"NewColumn", "<Tab><Tab><Tab><Esc>"},
                    Story{"EraseTableF8", "<F8>"},
                    Story{"DeleteLineF9", "<Down><F9><Esc>"},
                    Story{"DeleteLastLineF9", "<F6>5<Enter><F9><Esc>"},
                    Story{"Heading", "<Up>NEWHEAD<Enter><Esc>"},
                    Story{"Title", "<Up><Up>Pump test<Down><Down><Esc>"},
                    Story{"EquationColumnF7", "<F7>14<Enter>D11*2 + I<F10><Esc>"},
                    Story{"FitToColumn", "G1 1<Enter>1 4<Enter><Enter><F10>", fit_to_column},
                    Story{"ImportMerge", "", import_merge}),
    story_name);

}  // namespace
