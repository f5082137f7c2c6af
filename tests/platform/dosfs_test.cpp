// The DOS directory services on the host: names in the 12-character form, the search,
// dates, the fixed drive, the directory calls and the name sort.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <utime.h>

#include "platform/dosfs.h"
#include "support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::write_file;

// Restores the working directory on scope exit, so the SETDIR calls in one test cannot change the
// directory seen by later tests.
struct KeepCwd {
  KeepCwd() : path(std::filesystem::current_path()) {}
  ~KeepCwd() { std::filesystem::current_path(path); }
  std::filesystem::path path;
};

// Names of the 8.3 form are padded to 8, a dot and 3 cells: "AB.C" becomes AB, six blanks, ".C"
// and two blanks. Other names of up to 12 characters are kept and padded, and longer ones keep 11
// characters plus a mark byte. Case is never changed.
TEST(DosFs, NamesInTheTwelveCharacterForm) {
  struct Case {
    const char* host;
    const char* shown;
  } cases[] = {
      {"AB.C", "AB      .C  "},
      {"ABCDEFGH.TXT", "ABCDEFGH.TXT"},
      {"SIXLET", "SIXLET      "},
      {"data.dat", "data    .dat"},
      {"archive.tar.gz", "archive.tar\xAF"},  // not 8.3 and longer than 12: cut, marked
      {"notes.text", "notes.text  "},          // extension too long: as it is
      {".profile", ".profile    "},
      {"a_really_long_name", "a_really_lo\xAF"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::name12(c.host).view(), c.shown) << c.host;
}

TEST(DosFs, PatternsMatchAsOnDos) {
  // Matching ignores case, "*.*" also takes names with no dot or several dots, and "TEST.*"
  // accepts a name with no extension.
  EXPECT_TRUE(platform::dos_match("*.*", "README"));
  EXPECT_TRUE(platform::dos_match("*.*", "a.b.c"));
  EXPECT_TRUE(platform::dos_match("*.dat", "RUN1.DAT"));
  EXPECT_TRUE(platform::dos_match("TEST.*", "TEST"));
  EXPECT_TRUE(platform::dos_match("T?ST.D*", "test.dat"));
  EXPECT_FALSE(platform::dos_match("*.dat", "run1.plt"));
  // An empty pattern matches nothing.
  EXPECT_FALSE(platform::dos_match("", "x"));
}

TEST(DosFs, HostPathsAndTheFixedDrive) {
  // The C: prefix is dropped, backslashes become slashes and trailing blanks are trimmed; without
  // a backslash after the drive the path stays relative.
  EXPECT_EQ(platform::host_path("C:\\DATA\\X.DAT  ").value(), "/DATA/X.DAT");
  EXPECT_EQ(platform::host_path("c:data").value(), "data");
  EXPECT_EQ(platform::host_path("/tmp/a b.txt").value(), "/tmp/a b.txt");
  // Any drive but C: has no host path, which callers see as no value.
  EXPECT_FALSE(platform::host_path("A:*.*").has_value());
  int32_t drive = -1;
  platform::GETDRV(drive);
  EXPECT_EQ(drive, 2);
  platform::SETDRV(0);  // another drive: nothing changes
  platform::GETDRV(drive);
  EXPECT_EQ(drive, 2);
}

TEST(DosFs, SearchGivesNameDateTimeAndSizeThenNoMoreFiles) {
  TempDir dir;
  write_file(dir.file("AB.C"), "12345");
  std::tm tm{};
  // The tm is zero-filled, so tm_mon 0 is January. tm_isdst -1 lets mktime choose daylight time,
  // so the local clock reads 09:05.
  tm.tm_year = 90;  // 1 January 1990, 9:05
  tm.tm_mday = 1;
  tm.tm_hour = 9;
  tm.tm_min = 5;
  tm.tm_isdst = -1;
  utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  utime(dir.file("AB.C").c_str(), &times);

  platform::DirSearch search;
  util::Text<12> name;
  util::Text<8> date;
  util::Text<5> time;
  int32_t size = 0, st = -1;
  // The third argument 1 starts a new search held in `search`; 0 continues it. Status 0 means a
  // file was found.
  platform::FNDFIL(dir.path + "/*.*", 0, 1, name, date, time, size, st, search);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(name.view(), "AB      .C  ");
  EXPECT_EQ(date.view(), "01-01-90");
  EXPECT_EQ(time.view(), "09:05");
  EXPECT_EQ(size, 5);
  // The padded 12-character name is for display, while full_name keeps the host name for opening
  // the file.
  EXPECT_EQ(search.full_name, "AB.C");
  platform::FNDFIL(dir.path + "/*.*", 0, 0, name, date, time, size, st, search);
  // 18 is the status once no more files match, and the outputs keep their last values.
  EXPECT_EQ(st, 18);
  EXPECT_EQ(name.view(), "AB      .C  ");  // unchanged
}

TEST(DosFs, YearsFromTwoThousandShowTwoDigits) {
  TempDir dir;
  write_file(dir.file("new"), "");
  std::tm tm{};
  // tm_year counts from 1900, so 124 is 2024, shown with only its last two digits.
  tm.tm_year = 124;  // 2024
  tm.tm_mon = 11;
  tm.tm_mday = 31;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  utime(dir.file("new").c_str(), &times);
  platform::DirSearch search;
  util::Text<12> name;
  util::Text<8> date;
  util::Text<5> time;
  int32_t size = 0, st = -1;
  platform::FNDFIL(dir.file("new"), 0, 1, name, date, time, size, st, search);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(date.view(), "12-31-24");
}

TEST(DosFs, SearchFailuresAreReportedNotConverted) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  write_file(dir.file(".hidden"), "");
  struct Case {
    std::string pattern;
    int32_t attr, status;
  } cases[] = {
      {dir.path + "/missing/*.*", 0, 3},
      {"A:\\*.*", 0, 3},
      {dir.path + "/*.*", 0, 18},  // the subdirectory and the dot file are not asked for
      {dir.path + "/x.dat/*.*", 0, 3},
  };
  for (const Case& c : cases) {
    platform::DirSearch search;
    util::Text<12> name("untouched");
    util::Text<8> date;
    util::Text<5> time;
    int32_t size = 0, st = -1;
    platform::FNDFIL(c.pattern, c.attr, 1, name, date, time, size, st, search);
    EXPECT_EQ(st, c.status) << c.pattern;
    EXPECT_EQ(name.trimmed(), "untouched") << c.pattern;
  }
  // Asked for, directories and hidden files are found.
  platform::DirSearch search;
  util::Text<12> name;
  util::Text<8> date;
  util::Text<5> time;
  int32_t size = 0, st = -1, found = 0;
  // Walks the whole search, first call with 1 and then 0 until the status is nonzero; the dot
  // entries count as directories.
  for (platform::FNDFIL(dir.path + "/*.*", 0x12, 1, name, date, time, size, st, search); st == 0;
       platform::FNDFIL(dir.path + "/*.*", 0x12, 0, name, date, time, size, st, search))
    ++found;
  EXPECT_EQ(found, 4);  // ., .., sub, .hidden
}

TEST(DosFs, CurrentDirectoryIsTheHostPath) {
  KeepCwd keep;
  TempDir dir;
  std::filesystem::create_directories(dir.file("DATA/PLOTS"));
  int32_t st = -1;
  // SETDIR takes the drive prefix, backslashes and trailing blanks as host_path does.
  platform::SETDIR("C:" + dir.file("DATA\\PLOTS") + "   ", st);
  ASSERT_EQ(st, 0);
  util::Text<48> cd("unchanged");
  platform::GETCD(cd, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(cd.trimmed(), std::filesystem::current_path().string());
  EXPECT_EQ(cd.trimmed().substr(cd.trimmed().size() - 11), "/DATA/PLOTS");

  // Empty, blank, missing or other-drive paths give status 3 and leave the working directory where
  // it was.
  for (std::string bad : {"/nonexistent-miradox", "", "A:\\", "        "}) {
    platform::SETDIR(bad, st);
    EXPECT_EQ(st, 3) << bad;
  }
  EXPECT_EQ(std::filesystem::current_path().filename(), "PLOTS");  // unchanged

  // A path longer than 48 keeps its end after the mark.
  std::string deep = dir.path;
  for (int i = 0; i < 4; ++i) deep += "/level_with_a_long_name_" + std::to_string(i);
  std::filesystem::create_directories(deep);
  platform::SETDIR(deep, st);
  platform::GETCD(cd, st);
  // GETCD's field holds 48 characters, so a longer path keeps the mark byte plus its last 47
  // characters, 1 + 47 = 48.
  EXPECT_EQ(static_cast<uint8_t>(cd[0]), platform::kCutMark);
  EXPECT_EQ(cd.view().substr(1), deep.substr(deep.size() - 47));
}

TEST(DosFs, SortByOneFieldWithOddGaps) {
  std::vector<util::Text<12>> a;
  for (const char* row : {"B", "2", "A", "1", "C", "3", "A", "0"}) a.emplace_back(row);
  // Arguments are fields per row, row count and key field; rows move as whole pairs, so each
  // letter keeps its digit.
  platform::SORTFN(a, 2, 4, 1);  // four rows of two fields, by the first
  std::vector<std::string> got;
  for (auto& t : a) got.emplace_back(t.trimmed());
  // The two rows keyed A keep their pairs; which comes first is the sort's own affair.
  EXPECT_EQ(got[0], "A");
  EXPECT_EQ(got[2], "A");
  EXPECT_EQ((std::vector<std::string>{got[4], got[5], got[6], got[7]}), (std::vector<std::string>{"B", "2", "C", "3"}));
  EXPECT_TRUE((got[1] == "1" && got[3] == "0") || (got[1] == "0" && got[3] == "1"));

  std::vector<util::Text<12>> one{util::Text<12>("z")};
  platform::SORTFN(one, 1, 1, 1);
  // One row or zero rows leave the array unchanged.
  platform::SORTFN(one, 1, 0, 1);
  EXPECT_EQ(one[0].trimmed(), "z");

  std::vector<int32_t> gaps;
  platform::shell_sort(
      100, [&](int32_t i, int32_t j) {
        // Records each gap once, at the first comparison of its pass.
        if (gaps.empty() || gaps.back() != j - i) gaps.push_back(j - i);
        return false;
      },
      [](int32_t, int32_t) {});
  // The expected gaps match halving with the result made odd: 50 becomes 51, 12 becomes 13 and 6
  // becomes 7, while 25, 3 and 1 already are odd.
  EXPECT_EQ(gaps, (std::vector<int32_t>{51, 25, 13, 7, 3, 1}));
  // Codes above 127 sort after the letters, as character codes.
  std::vector<util::Text<12>> codes{util::Text<12>("\xAF"), util::Text<12>("a")};
  platform::SORTFN(codes, 1, 2, 1);
  // Bytes are compared as unsigned codes, so a byte above 127 sorts after a.
  EXPECT_EQ(codes[0].trimmed(), "a");
}

}  // namespace
