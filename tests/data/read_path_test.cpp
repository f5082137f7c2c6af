// The reading path driven by keys: both files read, missing files, the general file
// (F4), and no file left open however a read ends.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "data_fixture.h"

namespace {

using data_test::Screen;
using testing_support::TempDir;
using testing_support::write_file;

struct Session {
  Session() : store(data_test::make_store()) {
    data::TableStore scratch = data_test::make_store();
    data::set_defaults(params, scratch);
  }
  data::TableStore store;
  data::PlotParams params;
  data::SavedState saved;
  data::FileName data_name{"NONE"}, param_name{"NONE"};
};

std::string param_file_with_title(const std::string& title) {
  Screen scr;
  data::PlotParams p;
  data::TableStore s = data_test::make_store();
  data::set_defaults(p, s);
  p.TITLE1 = title;
  data::StringSink sink;
  data::write_param_file(sink, p);
  return sink.data();
}

size_t open_descriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(ReadFiles, BothFilesAreRead) {
  TempDir dir;
  const std::string d = dir.file("heat.dat"), p = dir.file("heat.plt");
  write_file(d, data_test::golden("heat_test.dat"));
  write_file(p, param_file_with_title("from the file"));
  Session s;
  Screen scr(d + "<Enter>" + p + "<F10>");
  data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(s.store.rows(1), 2);
  EXPECT_EQ(s.store.title(1).trimmed(), "Heat test");
  EXPECT_EQ(s.params.TITLE1.trimmed(), "from the file");
  EXPECT_EQ(s.data_name.trimmed(), d);
  EXPECT_TRUE(scr.shows("READ   1  TABLES"));
  EXPECT_TRUE(scr.shows("[param file version:V5.21   ]"));
}

TEST(ReadFiles, AMissingFileSendsTheUserBackBeforeAnythingIsRead) {
  TempDir dir;
  const std::string d = dir.file("heat.dat"), p = dir.file("missing.plt");
  write_file(d, data_test::golden("heat_test.dat"));
  Session s;
  Screen scr(d + "<Enter>" + p + "<F10>{screen}x<Esc>");
  data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  const std::string shown = scr.d.out.str();
  EXPECT_NE(shown.find("The file: " + p), std::string::npos);
  EXPECT_NE(shown.find("does not exist - please hit any key and try again..."), std::string::npos);
  EXPECT_EQ(s.store.rows(1), 0);  // the DATA file was not touched
}

// Names given the wrong way round are said in one line each, before either file is read,
// and the form comes back with both names as typed.
TEST(ReadFiles, SwappedNamesAreSaidBeforeAnythingIsRead) {
  TempDir dir;
  const std::string d = dir.file("heat.dat"), p = dir.file("heat.plt");
  write_file(d, data_test::golden("heat_test.dat"));
  write_file(p, param_file_with_title("from the file"));
  struct Case {
    std::string keys, said;
  } cases[] = {
      {p + "<Enter>" + d + "<F10>{screen}x{screen}<Esc>",
       "This is a PLOT PARAMETERS file - give it as the PLOT PARAMETERS file"},
      {"<Enter>" + d + "<F10>{screen}x{screen}<Esc>", "This is a DATA file - give it as the DATA file"},
  };
  for (const Case& c : cases) {
    Session s;
    Screen scr(c.keys);
    data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
    EXPECT_TRUE(scr.keys_used());
    const std::string shown = scr.d.out.str();
    EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
    EXPECT_EQ(shown.find("ERROR"), std::string::npos) << "a reader ran";
    EXPECT_EQ(s.store.rows(1), 0);
    EXPECT_TRUE(s.params.TITLE1.blank());
    // The form shown again keeps the names as typed.
    const size_t again = shown.find("----\n") + 5;
    EXPECT_NE(shown.find(d, again), std::string::npos) << "the DATA file's name is gone";
  }
}

TEST(ReadFiles, ADirectoryCannotBeOpened) {
  TempDir dir;
  Session s;
  Screen scr(dir.path + "<F10>{screen}<Enter><Esc>");
  data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_NE(scr.d.out.str().find(" ERROR - Problem opening file:"), std::string::npos);
}

TEST(ReadFiles, AnAbandonedDataReadSkipsTheParametersAndLeavesNoFileOpen) {
  TempDir dir;
  const std::string d = dir.file("bad.dat"), p = dir.file("p.plt");
  write_file(d, " V4.14\r\n  40 1 2 2\r\nT\r\n \\A\r\n 41 1 bad\r\n");
  write_file(p, param_file_with_title("not read"));
  Session s;
  const size_t before = open_descriptors();
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += d + "<Enter>" + p + "<F10><Enter>";
  Screen scr(keys);
  for (int i = 0; i < 20; ++i) data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_TRUE(s.params.TITLE1.blank());
}

TEST(ReadFiles, AStoppedParameterReadLeavesNoFileOpen) {
  TempDir dir;
  const std::string p = dir.file("p.plt");
  write_file(p, " V5.21\r\n  9 41  5\r\n");
  Session s;
  const size_t before = open_descriptors();
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += "<Down>" + p + "<F10><Enter>";
  Screen scr(keys);
  for (int i = 0; i < 20; ++i) data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(open_descriptors(), before);
  EXPECT_TRUE(scr.shows(" TOO MANY CURVES REQD"));
}

TEST(ReadFiles, GeneralFileFillsOneTableThenTheParametersAreRead) {
  TempDir dir;
  const std::string d = dir.file("instrument.txt"), p = dir.file("p.plt");
  write_file(d, "0.5 1\n1.5 2\n");
  write_file(p, param_file_with_title("after the general file"));
  Session s;
  s.store.without_undo().set_title(4, "old title");
  s.store.without_undo().set_heading(4, 1, "old");
  Screen scr(d + "<Enter>" + p + "<F4>4<Enter>N<Enter>0<Enter>0<Enter>1<Enter>");
  data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(s.store.rows(4), 2);
  EXPECT_EQ(s.store.cols(4), 2);
  EXPECT_EQ(s.store.value(4, 2, 1), 1.5f);
  EXPECT_TRUE(s.store.title(4).blank());
  EXPECT_TRUE(s.store.heading(4, 1).blank());
  EXPECT_EQ(s.params.TITLE1.trimmed(), "after the general file");
  EXPECT_FALSE(scr.shows("READ GENERAL FILE"));  // the screen under it is back
}

// Over a table that held more: the rows read get the file's values and zeros in the
// columns the file has not; rows past them keep their cells (not counted); Ctrl-Z
// brings back every cell and count.
TEST(ReadFiles, GeneralFileOverAFullerTableAndBack) {
  TempDir dir;
  const std::string d = dir.file("short.txt");
  write_file(d, "0.0005 1\n-2.5 3\n4 -0.0\n");
  Session s;
  data::TableWriter fill = s.store.without_undo();
  fill.set_counts(3, 50, 6);
  for (int32_t c = 1; c <= 6; ++c)
    for (int32_t r = 1; r <= 50; ++r) fill.set_value(3, r, c, static_cast<float>(100 * r + c));
  fill.set_value(3, 2, 5, -0.0f);
  const data::TableStore before = s.store;
  Screen scr(d + "<F4>3<Enter>N<Enter>0<Enter>0<Enter>1<Enter>");
  data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  ASSERT_EQ(s.store.rows(3), 3);
  EXPECT_EQ(s.store.cols(3), 2);
  const float file[3][2] = {{0.0005f, 1}, {-2.5f, 3}, {4, -0.0f}};
  for (int32_t r = 1; r <= 50; ++r)
    for (int32_t c = 1; c <= 6; ++c) {
      const float want = r > 3 ? before.value(3, r, c) : c <= 2 ? file[r - 1][c - 1] : 0.0f;
      EXPECT_EQ(std::bit_cast<uint32_t>(s.store.value(3, r, c)), std::bit_cast<uint32_t>(want)) << r << "," << c;
    }
  ASSERT_TRUE(s.store.undo.undo(s.store));
  EXPECT_EQ(s.store.rows(3), 50);
  EXPECT_EQ(s.store.cols(3), 6);
  for (int32_t r = 1; r <= 50; ++r)
    for (int32_t c = 1; c <= 6; ++c)
      EXPECT_EQ(std::bit_cast<uint32_t>(s.store.value(3, r, c)), std::bit_cast<uint32_t>(before.value(3, r, c)))
          << r << "," << c;
}

// A table no write has reached takes the file straight in; one written before (here
// with zeros only) through a scratch store. Both end alike in every cell of the table's
// capacity, its counts and what undo brings back, also when the read started again
// after a label turned out to be a value and wrote rows it then did not keep.
TEST(ReadFiles, GeneralFileIntoANeverWrittenTableEndsAsThroughTheScratchStore) {
  TempDir dir;
  const std::string d = dir.file("labels.txt");
  for (const std::string file : {"1 2\n3 4\n5 6\n", "a 1 2\na 3 4\na 5 6\n7 8 9\n"}) {
    write_file(d, file);
    Session direct, copied;
    copied.store.without_undo().fill_cells(2, {.r1 = 1, .r2 = 50, .c1 = 1, .c2 = 6}, 0.0f);
    ASSERT_EQ(direct.store.rows_written(2), 0);
    ASSERT_EQ(copied.store.rows_written(2), 50);
    std::vector<std::string> said[2];
    Session* sessions[2] = {&direct, &copied};
    for (int k = 0; k < 2; ++k) {
      Session& s = *sessions[k];
      Screen scr(d + "<F4>2<Enter>N<Enter>0<Enter>0<Enter>1<Enter>");
      said[k] = data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
      EXPECT_TRUE(scr.keys_used()) << file;
    }
    EXPECT_EQ(said[0], said[1]) << file;
    for (int step = 0; step < 3; ++step) {  // read, undone, done again
      const char* const when[] = {" read", " undone", " redone"};
      EXPECT_EQ(direct.store.rows(2), copied.store.rows(2)) << file << when[step];
      EXPECT_EQ(direct.store.cols(2), copied.store.cols(2)) << file << when[step];
      for (int32_t r = 1; r <= 50; ++r)
        for (int32_t c = 1; c <= 6; ++c)
          EXPECT_EQ(std::bit_cast<uint32_t>(direct.store.value(2, r, c)),
                    std::bit_cast<uint32_t>(copied.store.value(2, r, c)))
              << file << " " << r << "," << c << when[step];
      if (step == 0) {
        ASSERT_GT(direct.store.rows(2), 0) << file;
        ASSERT_TRUE(direct.store.undo.undo(direct.store));
        ASSERT_TRUE(copied.store.undo.undo(copied.store));
      } else if (step == 1) {
        ASSERT_TRUE(direct.store.undo.redo(direct.store));
        ASSERT_TRUE(copied.store.undo.redo(copied.store));
      }
    }
  }
}

TEST(ReadFiles, QuittingTheGeneralFileEmptiesTheTable) {
  TempDir dir;
  const std::string d = dir.file("instrument.txt");
  write_file(d, "1 2 3\n");
  Session s;
  s.store.without_undo().set_counts(2, 9, 3);
  Screen scr(d + "<F4>2<Enter>N<Enter>0<Enter>0<Enter>2<Enter><Enter>Y");
  data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(s.store.rows(2), 0);
  EXPECT_EQ(s.store.cols(2), 0);
}

TEST(ReadFiles, FormKeys) {
  Session s;
  s.data_name = "last.dat";
  s.param_name = "last.plt";
  // F3 recalls both, F5 in the parameter field copies the DATA name over, Esc leaves:
  // the names are as they came in, apart from the copy.
  Screen scr("<F3><Down><F5>{screen}<Up><Up><Esc>");
  data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(s.data_name.trimmed(), "last.dat");
  EXPECT_EQ(s.param_name.trimmed(), "last.dat");
  const std::string shown = scr.d.out.str();
  EXPECT_NE(shown.find(" M I R A D O X "), std::string::npos);
  EXPECT_NE(shown.find(" READ MODE "), std::string::npos);
  EXPECT_NE(shown.find(" F4   Read DATA file assuming non-MIRADOX format."), std::string::npos);
  EXPECT_NE(shown.find(" DATA file name: " + std::string(12, ' ') + "last.dat"), std::string::npos);
  EXPECT_EQ(scr.d.frontend.beeps(), 1);  // Up in the DATA field
}

}  // namespace

// What counts as saved is what the files hold: a DATA file that holds table 1 only makes
// table 1 saved and leaves an edit of another table unsaved; the edit of table 1 it
// replaces is saved with it. A file holding both tables makes both saved.
TEST(ReadFiles, OnlyTheTablesAFileHoldsCountAsSaved) {
  struct Case {
    const char* edited;
    int32_t table;
    bool unsaved_after;
  } cases[] = {
      {"another table than the file's", 2, true},
      {"the table the file replaces", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edited);
    TempDir dir;
    const std::string d = dir.file("heat.dat");
    write_file(d, data_test::golden("heat_test.dat"));  // table 1 only
    Session s;
    s.saved.all_saved(s.store, s.params);
    s.store.without_undo().set_counts(c.table, 1, 1);
    s.store.without_undo().set_value(c.table, 1, 1, 0.0005f);
    ASSERT_TRUE(s.saved.tables_changed(s.store));
    Screen scr(d + "<Enter>NONE<F10>");
    data::read_files(s.data_name, s.param_name, s.store, s.params, s.saved);
    EXPECT_TRUE(scr.shows("READ   1  TABLES"));
    EXPECT_EQ(s.saved.tables_changed(s.store), c.unsaved_after);
    EXPECT_EQ(s.saved.changed(s.store, s.params), c.unsaved_after);
  }
}
