// Telling DATA files from PLOT PARAMETERS files by how they open, over every version the
// readers take, and the reading path refusing names given the wrong way round.
#include <gtest/gtest.h>

#include "data_fixture.h"

namespace {

using data::FileKind;
using testing_support::TempDir;
using testing_support::write_file;

FileKind kind_of(const std::string& text) {
  TempDir dir;
  write_file(dir.file("f"), text);
  int error = 0;
  auto in = data::InputLines::open_file(dir.file("f"), error);
  EXPECT_TRUE(in);
  const FileKind kind = data::file_kind(*in, data::read_version(*in));
  std::string first;
  EXPECT_TRUE(in->next_line(first) || text.empty()) << "the file was not rewound";
  return kind;
}

TEST(FileKind, EveryVersionOfEitherFileIsKnownByItsOpening) {
  struct Case {
    std::string golden;
    FileKind kind;
  } cases[] = {
      {"data_noversion.dat", FileKind::Data},  {"data_v32.dat", FileKind::Data},
      {"data_v40.dat", FileKind::Data},        {"heat_test.dat", FileKind::Data},
      {"params_noversion.plt", FileKind::Params}, {"params_v40.plt", FileKind::Params},
      {"params_v41.plt", FileKind::Params},    {"params_v414.plt", FileKind::Params},
      {"params_v50.plt", FileKind::Params},    {"params_v501.plt", FileKind::Params},
      {"params_defaults.plt", FileKind::Params},
  };
  for (const Case& c : cases) EXPECT_EQ(kind_of(data_test::golden(c.golden)), c.kind) << c.golden;
}

TEST(FileKind, OpeningsBeyondTheStoredFiles) {
  struct Case {
    std::string text;
    FileKind kind;
  } cases[] = {
      {"", FileKind::Other},
      {" V4.14\r\n", FileKind::Other},                              // nothing after the version
      {"time,load\r\n1,2\r\n", FileKind::Other},                    // a CSV
      {" V4.14\r\n          40           2           5           5\r\n", FileKind::Other},  // key of table 1, says 2
      {" V4.14\r\n          70           2           5           5\r\n", FileKind::Data},   // table 2 first
      {"  9\r\n", FileKind::Params},
      {" 91  2\r\n", FileKind::Other},
      {"40,1,3,2\r\n", FileKind::Data},  // free-form with commas, no version record
  };
  for (const Case& c : cases) EXPECT_EQ(kind_of(c.text), c.kind) << c.text;
}

}  // namespace
