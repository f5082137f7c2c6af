// Text files from the shell: `miradox import` stores a CSV as a DATA file and
// `miradox plot` draws one given in place of a DATA file; both read it as the import
// form's mode 2 reads it, and say why when nothing numeric is found.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/command_line.h"
#include "app/import_command.h"
#include "support/readers.h"
#include "support/test_support.h"
#include "tank_fixture.h"

namespace {

using testing_support::run_command;

// The DATA file `path` read back into a store, as File/Storage reads it.
data::TableStore read_back(const std::string& path) {
  // The toolkit scope over a display with an empty script stays open until the function returns,
  // so the whole read below runs inside it.
  testing_support::ScriptedDisplay display("");
  screen::Toolkit toolkit(display.video, display.frontend);
  screen::ToolkitScope scope(toolkit);
  data::TableStore s;
  s.obtain(8, 50, 6);
  data::InputLines in(testing_support::read_file(path));
  // The argument read_version(in) is evaluated before read_data_file runs, so the version is taken
  // from the input first and the data read starts after it. A failed read is only reported; the
  // store is returned anyway.
  EXPECT_TRUE(data::read_data_file(in, data::read_version(in), s));
  return s;
}

// A leading space before the version still makes a DATA file. A first heading that begins with V,
// such as Voltage, does not, and neither does empty input.
TEST(ImportCommand, OnlyAFileThatNamesAVersionIsADataFile) {
  struct Case {
    const char* first_line;
    bool data;
  } cases[] = {{" V4.14\n", true},          {"V5.21\n", true},       {"Voltage,Current\n1,2\n", false},
               {"time,temp\n1,2\n", false}, {"1 2 3\n", false},      {"", false}};
  for (const Case& c : cases) {
    data::InputLines in(c.first_line);
    EXPECT_EQ(app::is_data_file(in), c.data) << c.first_line;
  }
}

TEST(ImportCommand, StoresEveryNumericColumnWithItsHeadingAndOffset) {
  testing_support::TempDir dir;
  const std::string csv = dir.file("logger.csv");
  testing_support::write_file(csv,
                              "station,time,pressure,temperature\n"
                              "north,1765680000.00,101.325,20.5\n"
                              "north,1765680000.02,NA,20.6\n"
                              "north,1765680000.04,101.335,\n"
                              "north,1765680000.06,101.34,20.75\n");
  struct Case {
    std::vector<int32_t> items;
    std::vector<data::detail::ColumnOffset> offsets;
    std::vector<std::string> headings;
    std::vector<std::vector<double>> rows;
    std::string summary;
  } cases[] = {
      {{}, {{1, true, 0.0}}, {"time", "pressure", "temperature"},
       {{0, 101.325, 20.5}, {0.06, 101.34, 20.75}},
       "2 rows x 3 columns read into table 1; headings from line 1; column 1 less\n"
       "1765680000; Lines skipped: 2 missing value: lines 3, 4\n"},
      {{4, 2}, {{2, false, 1765679999.0}}, {"temperature", "time"},
       {{20.5, 1}, {20.6, 1.02}, {20.75, 1.06}},
       "3 rows x 2 columns read into table 1; headings from line 1; column 2 less\n"
       "1765679999; Lines skipped: 1 missing value: line 4\n"},
      {{2}, {}, {"time"}, {{1765680000}, {1765680000}, {1765680000}, {1765680000}},
       "4 rows x 1 column read into table 1; headings from line 1\n"
       "column 1: 3 rows lost their differences (7 digits kept)\n"},
  };
  for (const Case& c : cases) {
    const std::string out = dir.file("logger.dat");
    std::ostringstream said;
    // The request holds the text file, the output path, and the items with their offsets; the
    // summary goes to the stream.
    auto failure = app::run_import_command({csv, out, {c.items, c.offsets}}, said);
    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(said.str(), c.summary);
    data::TableStore s = read_back(out);
    ASSERT_EQ(s.cols(1), static_cast<int32_t>(c.headings.size()));
    for (size_t k = 0; k < c.headings.size(); ++k)
      EXPECT_EQ(std::string(s.heading(1, static_cast<int32_t>(k + 1)).view()).substr(0, c.headings[k].size()),
                c.headings[k]);
    // The last row read is the last row stored.
    ASSERT_GE(s.rows(1), 2);
    const std::vector<double>& first = c.rows.front();
    const std::vector<double>& last = c.rows.back();
    for (size_t k = 0; k < first.size(); ++k) {
      const int32_t col = static_cast<int32_t>(k + 1);
      // The tolerance is relative plus absolute: about 1.1e-4 for 101.325, and about 1766 for
      // 1765680000.
      EXPECT_NEAR(s.value(1, 1, col), first[k], std::abs(first[k]) * 1e-6 + 1e-5) << c.summary;
      EXPECT_NEAR(s.value(1, s.rows(1), col), last[k], std::abs(last[k]) * 1e-6 + 1e-5) << c.summary;
    }
    EXPECT_EQ(s.rows(1), static_cast<int32_t>(c.rows.size()));
  }
}

// A text with headings only and an empty text both fail before any rows are read. Selecting item 1
// of a,1 and b,2 picks words only, so every line is skipped as not numeric. Each failure has
// status 1 and a message prefixed by the text file's path, and no DATA file is written.
TEST(ImportCommand, NothingNumericFailsWithTheReasonAndLeavesNoFile) {
  testing_support::TempDir dir;
  struct Case {
    const char* text;
    std::vector<int32_t> items;
    const char* reason;
  } cases[] = {
      {"name,colour\nrose,red\n", {}, "no line holds a number"},
      {"", {}, "no line holds a number"},
      {"a,1\nb,2\n", {1}, "0 rows x 1 column read into table 1; Lines skipped: 2 not numeric: lines 1, 2 (item 1 \"a\")"},
  };
  for (const Case& c : cases) {
    const std::string csv = dir.file("in.csv"), out = dir.file("out.dat");
    testing_support::write_file(csv, c.text);
    std::ostringstream said;
    auto failure = app::run_import_command({csv, out, {c.items, {}}}, said);
    ASSERT_TRUE(failure) << c.text;
    EXPECT_EQ(failure->status, 1);
    EXPECT_EQ(failure->message, csv + ": " + c.reason);
    EXPECT_FALSE(data::file_exists(out));
  }
}

TEST(ImportCommand, PlotDrawsACsvGivenForTheDataFile) {
  REQUIRE_READER("pdftoppm");
  testing_support::TempDir dir;
  TankFiles files(dir);  // its parameters plot table 1: columns 2 and 3 against 1
  const std::string csv = dir.file("tank.csv");
  // The text has three bytes before its heading, semicolons between fields, decimal commas and
  // CRLF line ends; the plot must read all of them as the import does.
  testing_support::write_file(csv, "\xEF\xBB\xBFtime;pressure;temperature\r\n1;100,0;20,0\r\n10;140,0;23,0\r\n100;180,0;26,0\r\n");
  app::PlotRequest r;
  r.data = csv;
  r.params = files.params;
  r.out = dir.file("tank.pdf");
  std::ostringstream fits;
  auto failure = app::run_plot_command(r, fits);
  ASSERT_FALSE(failure) << failure->message;
  // The PDF is rendered at 30 dpi only to check that pdftoppm accepts it; only the exit status is
  // checked.
  auto render = run_command("pdftoppm -r 30 -png " + testing_support::quoted(r.out) + " " + testing_support::quoted(dir.file("page")));
  EXPECT_EQ(render.status, 0) << render.output;
  // The same request is run again with a text that holds no number, so it fails with the import's
  // reason and the path in front.
  r.data = dir.file("names.csv");
  testing_support::write_file(r.data, "name\nrose\n");
  failure = app::run_plot_command(r, fits);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, r.data + ": no line holds a number");
}

// Accepted cases leave items empty and offsets at 0 unless they set them. For --offset, 1=F marks
// the first value of column 1, and 2=-1.5e3 gives the value -1500. An empty item, as in 1,,3, or
// item 0 makes a usage error.
TEST(ImportCommand, CommandLineTakesItemsAndOffsets) {
  struct Case {
    std::vector<const char*> argv;
    std::string error;  // empty: accepted
    std::vector<int> items = {};
    size_t offsets = 0;
  } cases[] = {
      {{"miradox", "import", "a.csv", "-o", "a.dat"}, ""},
      {{"miradox", "import", "a.csv", "-o", "a.dat", "--items", "1,3,4", "--offset", "1=F", "--offset", "2=-1.5e3"},
       "", {1, 3, 4}, 2},
      {{"miradox", "import", "a.csv"}, "import needs -o OUT.dat"},
      {{"miradox", "import", "-o", "a.dat"}, "import needs one text file"},
      {{"miradox", "import", "a.csv", "-o", "a.dat", "--items", "1,,3"}, "--items needs item numbers from 1 up, such as 1,3,4"},
      {{"miradox", "import", "a.csv", "-o", "a.dat", "--items", "0"}, "--items needs item numbers from 1 up, such as 1,3,4"},
      {{"miradox", "import", "a.csv", "-o", "a.dat", "--offset", "1=x"}, "--offset needs COLUMN=F or COLUMN=VALUE, such as 1=F"},
      {{"miradox", "import", "a.csv", "-o", "a.dat", "--offset", "F"}, "--offset needs COLUMN=F or COLUMN=VALUE, such as 1=F"},
  };
  for (const Case& c : cases) {
    app::Command cmd = app::parse_command_line(static_cast<int>(c.argv.size()), c.argv.data());
    if (!c.error.empty()) {
      EXPECT_EQ(cmd.form, app::Form::UsageError);
      EXPECT_EQ(cmd.error, c.error);
      continue;
    }
    ASSERT_EQ(cmd.form, app::Form::Import) << cmd.error;
    EXPECT_EQ(cmd.import.file, "a.csv");
    EXPECT_EQ(cmd.import.out, "a.dat");
    EXPECT_EQ(cmd.import.items, c.items);
    ASSERT_EQ(cmd.import.offsets.size(), c.offsets);
    // Only the case with two offsets checks their contents; the others check the count alone.
    if (c.offsets == 2) {
      EXPECT_TRUE(cmd.import.offsets[0].first);
      EXPECT_EQ(cmd.import.offsets[0].column, 1);
      EXPECT_FALSE(cmd.import.offsets[1].first);
      EXPECT_EQ(cmd.import.offsets[1].value, -1500.0);
    }
  }
}

}  // namespace
