// The plotter set-up dialogue at the start of a plot (plotter files): what each answer
// sends, what is kept for the next plot of the run, the ready prompt's quit, the file
// name questions and the LaserJet framing.
#include <filesystem>

#include "hpgl_fixture.h"

using namespace device;
using testing_support::read_file;
using Lines = std::vector<std::string>;

namespace {

const std::string kScale = "SC,      0.,  32000.,      0.,  23188.;";
const std::string kEntry = "\x1b" "E" "\x1b" "&l1O" "\x1b" "%0B";
const std::string kExit = "\x1b" "%0A" "\x1b" "E";

// A run of plots to files in one directory; the keys answer every plot's questions.
struct PlotterRun : DeviceFixture {
  PlotterRun(const testing_support::TempDir& d, const std::string& keys) : DeviceFixture(keys), dir(d) {}
  // One plot on IDEV as the plot driver begins it (option flags on), ended at once.
  void plot(int32_t IDEV = 2604) {
    PLTFLG(lib, true, true, true);
    PLTBEG(lib, IDEV, kLibraryLevel);
    after_setup = lib.COLR;
    rotated = lib.hp.rotated;
    PLTEND(lib);
  }
  Lines file(const std::string& name) const { return HpglStream::lines_of(read_file(dir.file(name))); }
  bool shown(std::string_view text) const { return display.out.str().find(text) != std::string::npos; }
  static std::string in(const testing_support::TempDir& d, const std::string& name) {
    return d.file(name) + "<Enter>";
  }
  const testing_support::TempDir& dir;
  OneBased<int32_t, kItemColours> after_setup;
  bool rotated = false;
};

}  // namespace

TEST(HpglSetup, FirstPlotAsksEverythingAndTheNextMayKeepItsSettings) {
  testing_support::TempDir d;
  PlotterRun run(d, PlotterRun::in(d, "a.hpgl") + "D<Enter>P<Enter>x" +  // dashed, portrait, ready
                 PlotterRun::in(d, "b.hpgl") + "{screen}Yx");          // same settings, ready
  run.plot();
  EXPECT_EQ(run.file("a.hpgl"), (Lines{"RO90;", "IP;IW;", "SP1;" + kScale, "SP0;"}));
  EXPECT_GT(run.after_setup(3), 0) << "dashed grid: positive grid colours";
  EXPECT_GT(run.after_setup(4), 0);
  EXPECT_TRUE(run.rotated);

  run.plot();
  EXPECT_TRUE(run.shown(" Same plot settings as last plot (Y/N) ? ===>"));
  EXPECT_EQ(run.file("b.hpgl"), (Lines{"SP1;" + kScale, "SP0;"}))
      << "the same settings send no orientation and no P1/P2 reset";
  EXPECT_GT(run.after_setup(3), 0) << "the grid style comes back with the settings";
  EXPECT_TRUE(run.rotated);
  EXPECT_TRUE(run.display.frontend.finished());
}

TEST(HpglSetup, KeepOrResetP1P2IsAskedWhenTheOrientationStays) {
  testing_support::TempDir d;
  PlotterRun run(d, PlotterRun::in(d, "a.hpgl") + "<Enter>L<Enter>x" +
                 PlotterRun::in(d, "b.hpgl") + "N<Enter>l<Enter>{screen}S<Enter>x" +
                 PlotterRun::in(d, "c.hpgl") + "N<Enter>L<Enter>K<Enter>x");
  run.plot();
  EXPECT_EQ(run.file("a.hpgl"), (Lines{"RO0;", "IP;IW;", "SP1;" + kScale, "SP0;"}));
  EXPECT_LT(run.after_setup(3), 0) << "solid grid: negative grid colours";
  EXPECT_FALSE(run.rotated);
  run.plot();
  EXPECT_TRUE(run.shown(" Input 'K' to keep old plotter P1/P2 settings"));
  EXPECT_EQ(run.file("b.hpgl"), (Lines{"RO0;", "IP;IW;", "SP1;" + kScale, "SP0;"}));
  run.plot();
  EXPECT_EQ(run.file("c.hpgl"), (Lines{"RO0;", "SP1;" + kScale, "SP0;"}));
  EXPECT_TRUE(run.display.frontend.finished());
}

TEST(HpglSetup, QAtTheReadyPromptDeclinesThePlot) {
  testing_support::TempDir d;
  DeviceFixture f(PlotterRun::in(d, "q.hpgl") + "<Enter>L<Enter>{screen}q");
  PLTFLG(f.lib, true, true, true);
  PLTBEG(f.lib, 2604, kLibraryLevel);
  std::string shown = f.display.out.str();
  EXPECT_NE(shown.find(" Hit any key when ready"), std::string::npos);
  EXPECT_NE(shown.find(" <or>  'Q' to do no plot."), std::string::npos);
  EXPECT_EQ(shown.find("can set P1 & P2"), std::string::npos) << "not offered for a file";
  int32_t status = 1;
  PLTSTS(f.lib, status);
  EXPECT_EQ(status, 0);
  PLINE(f.lib, std::vector<float>{0, 1}, std::vector<float>{0, 1}, 2, 1, 1);
  PLTEND(f.lib);
  // A declined plot leaves no file of its own, and an old file it was to replace stays.
  EXPECT_FALSE(std::filesystem::exists(d.file("q.hpgl")));
  testing_support::write_file(d.file("old.hpgl"), "keep me");
  DeviceFixture again(PlotterRun::in(d, "old.hpgl") + "Y<Enter>L<Enter>q");
  PLTFLG(again.lib, true, true, true);
  PLTBEG(again.lib, 2604, kLibraryLevel);
  PLTEND(again.lib);
  EXPECT_TRUE(again.display.frontend.finished());
  EXPECT_EQ(read_file(d.file("old.hpgl")), "keep me");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.path), {}), 1);
}

// A set-up record answers the questions it holds, and only those: with every answer in it
// nothing is asked, and the plotter file holds the very bytes the typed answers give.
TEST(HpglSetup, ARecordGivesTheBytesOfTheTypedAnswers) {
  struct Case {
    int32_t IDEV;
    std::string typed;  // after the file name
    char grid, orientation;
  } cases[] = {{2604, "D<Enter>P<Enter>x", 'D', 'P'},
               {2604, "<Enter>L<Enter>x", 'S', 'L'},
               {2904, "<Enter>P<Enter>x", 'S', 'P'},
               {2904, "D<Enter>L<Enter>x", 'D', 'L'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.IDEV) + " " + c.typed);
    testing_support::TempDir d;
    PlotterRun typed(d, PlotterRun::in(d, "typed.hpgl") + c.typed);
    typed.plot(c.IDEV);
    EXPECT_TRUE(typed.display.frontend.finished());
    PlotterRun given(d, "");
    given.lib.paper.file_path = d.file("given.hpgl");
    given.lib.paper.grid_style = c.grid;
    given.lib.paper.orientation = c.orientation;
    given.lib.paper.ready_waived = true;
    given.plot(c.IDEV);
    EXPECT_TRUE(given.display.frontend.finished());
    EXPECT_EQ(given.lib.paper.error, "");
    EXPECT_EQ(read_file(d.file("given.hpgl")), read_file(d.file("typed.hpgl")));
    EXPECT_EQ(given.after_setup, typed.after_setup);
  }
  // Left empty, the orientation is asked as ever.
  testing_support::TempDir d;
  PlotterRun partly(d, "{screen}P<Enter>");
  partly.lib.paper.file_path = d.file("p.hpgl");
  partly.lib.paper.grid_style = 'S';
  partly.lib.paper.ready_waived = true;
  partly.plot();
  EXPECT_TRUE(partly.shown(" Input 'P' to get 'portrait' plot"));
  EXPECT_FALSE(partly.shown("Enter file name"));
  EXPECT_TRUE(partly.rotated);
}

// A record's file that cannot be written stops the plot before anything is sent, with the
// reason in the record and no message waiting for a key.
TEST(HpglSetup, ARecordsUnwritableFileIsReportedInTheRecord) {
  testing_support::TempDir d;
  std::filesystem::create_directory(d.file("adir.hpgl"));
  PlotterRun run(d, "");
  run.lib.paper.file_path = d.file("adir.hpgl");
  run.lib.paper.orientation = 'L';
  run.lib.paper.grid_style = 'S';
  run.lib.paper.ready_waived = true;
  run.plot();
  EXPECT_EQ(run.lib.paper.error, d.file("adir.hpgl") + ": Is a directory");
  EXPECT_TRUE(run.display.frontend.finished());
}

TEST(HpglSetup, WithoutTheOptionFlagsOnlyTheFileAndTheReadyKeyAreAsked) {
  testing_support::TempDir d;
  DeviceFixture f(PlotterRun::in(d, "plain.hpgl") + "x");
  f.lib.hp.grid_question = f.lib.hp.rotated = true;  // set, but not through PLTFLG
  PLTBEG(f.lib, 2604, kLibraryLevel);
  EXPECT_TRUE(f.display.frontend.finished());
  EXPECT_FALSE(f.lib.hp.rotated);
  EXPECT_LT(f.lib.COLR(3), 0);
}

TEST(HpglSetup, FileNamesAreAskedAgainUntilOneCanBeWritten) {
  testing_support::TempDir d;
  testing_support::write_file(d.file("old.hpgl"), "keep me");
  std::filesystem::create_directory(d.file("adir"));
  DeviceFixture f(PlotterRun::in(d, "old.hpgl") + "N" +  // do not overwrite
                  PlotterRun::in(d, "adir") + "Y{screen}x" +  // a directory cannot be written
                  PlotterRun::in(d, "new.hpgl") + "x");
  PLTBEG(f.lib, 2604, kLibraryLevel);
  PLTEND(f.lib);
  EXPECT_EQ(read_file(d.file("old.hpgl")), "keep me");
  EXPECT_NE(f.display.out.str().find(" ***** ERROR - Cannot open " + d.file("adir")),
            std::string::npos);
  EXPECT_NE(read_file(d.file("new.hpgl")).find("SP1;SC,"), std::string::npos);
  EXPECT_TRUE(f.display.frontend.finished());

  DeviceFixture again(PlotterRun::in(d, "old.hpgl") + "Yx");
  PLTBEG(again.lib, 2604, kLibraryLevel);
  PLTEND(again.lib);
  EXPECT_NE(read_file(d.file("old.hpgl")).find("SP0;"), std::string::npos) << "overwritten";
}

TEST(HpglSetup, LaserJetIsFramedOnTheFullAndTheSameSettingsPath) {
  testing_support::TempDir d;
  PlotterRun run(d, PlotterRun::in(d, "a.hpgl") + "<Enter>P<Enter>x" + PlotterRun::in(d, "b.hpgl") + "Yx");
  run.plot(2904);
  EXPECT_EQ(run.file("a.hpgl"), (Lines{kEntry, "RO90;", "IP;IW;", "SP1;" + kScale, "SP0;", kExit}));
  run.plot(2904);
  // The printer was reset by the last plot's end: the way back into HP-GL/2 and the
  // orientation are sent again even though the settings stay.
  EXPECT_EQ(run.file("b.hpgl"), (Lines{kEntry, "RO90;", "SP1;" + kScale, "SP0;", kExit}));
}
