// The storing path driven by keys: the form, the overwrite question, refused names,
// and writes that fail without touching the old files.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "data/report.h"
#include "data_fixture.h"

namespace {

using data_test::Screen;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// Table 1 gets three rows, two columns and a title, and the parameters get defaults and a title;
// data_bytes and param_bytes give exactly what the writers produce for this session, which the
// tests compare the stored files with.
struct Session {
  Session() : store(data_test::make_store()) {
    store.without_undo().set_counts(1, 3, 2);
    store.without_undo().set_title(1, "stored");
    data::set_defaults(params, scratch);
    data::set_device_defaults(params, 27, false);
    params.TITLE1 = "plot title";
  }
  std::string data_bytes() {
    Screen scr;
    data::StringSink sink;
    data::write_data_file(sink, store);
    return sink.data();
  }
  std::string param_bytes() {
    Screen scr;
    data::StringSink sink;
    data::write_param_file(sink, params);
    return sink.data();
  }
  // The parameters take their defaults from scratch rather than from store.
  data::TableStore store, scratch = data_test::make_store();
  data::PlotParams params;
  data::SavedState saved;
  data::FileName data_name{"NONE"}, param_name{"NONE"};
};

// Sorted so that a listing compares equal to a literal list whatever order the directory gives.
std::vector<std::string> dir_entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// F10 with both names still NONE stores nothing and leaves the names as they were; F4 with a name
// typed also ends the form, and the directory stays empty.
TEST(StoreFiles, ProceedingAtOnceOrWithF4WritesNothing) {
  TempDir dir;
  Session s;
  Screen scr("<F10>");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(s.data_name.trimmed(), "NONE");
  EXPECT_FALSE(scr.shows(" F4 "));  // not offered when storing
  // F4, although not offered, ends the form: nothing is stored.
  Screen f4(dir.file("a.dat") + "<F4>");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(f4.keys_used());
  EXPECT_TRUE(dir_entries(dir.path).empty());
}

TEST(StoreFiles, NewFilesAreWrittenAndTheNamesComeBack) {
  TempDir dir;
  Session s;
  const std::string d = dir.file("a.dat"), p = dir.file("a.plt");
  Screen scr(d + "<Enter>" + p + "<F10>");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(s.data_name.trimmed(), d);
  EXPECT_EQ(s.param_name.trimmed(), p);
  EXPECT_EQ(read_file(d), s.data_bytes());
  EXPECT_EQ(read_file(p), s.param_bytes());
  // The listing also shows that no temporary file is left beside the two written.
  EXPECT_EQ(dir_entries(dir.path), (std::vector<std::string>{"a.dat", "a.plt"}));  // no temporaries
}

// Y overwrites old.dat; NN keeps it and gives no new name; NY then a name writes the data to
// new.dat instead; NY then Esc keeps old.dat and writes no data file at all.
TEST(StoreFiles, OverwriteQuestionAnswers) {
  TempDir dir;
  const std::string d = dir.file("old.dat"), p = dir.file("p.plt"), other = dir.file("new.dat");
  struct Case {
    std::string answers;
    std::string old_dat_after;
    bool new_written;
  } cases[] = {
      {"Y", "written", false},
      {"NN", "old", false},
      {"NY" + other + "<Enter>", "old", true},
      {"NY<Esc>", "old", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    // Each case restores old.dat and removes new.dat and p.plt, so what the checks see comes from
    // this case alone.
    write_file(d, "old");
    std::filesystem::remove(other);
    std::filesystem::remove(p);
    Session s;
    Screen scr(d + "<Enter>" + p + "<F10>" + c.answers);
    data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
    EXPECT_TRUE(scr.keys_used());
    // old_dat_after holding "old" means old.dat is untouched; any other value means it holds the
    // session's data bytes.
    EXPECT_EQ(read_file(d), c.old_dat_after == "old" ? "old" : s.data_bytes());
    EXPECT_EQ(std::filesystem::exists(other), c.new_written);
    EXPECT_EQ(read_file(p), s.param_bytes());  // the other file is stored whatever the answer
    if (c.new_written) {
      EXPECT_EQ(s.data_name.trimmed(), other);
    }
  }
}

TEST(StoreFiles, AnotherExistingNameAsksAgain) {
  TempDir dir;
  const std::string d = dir.file("one.dat"), d2 = dir.file("two.dat");
  write_file(d, "one");
  write_file(d2, "two");
  Session s;
  Screen scr(d + "<F10>NY" + d2 + "<Enter>{screen}Y");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_NE(scr.d.out.str().find("already exists.  Do you want to overwrite it (Y/N) ?"), std::string::npos);
  EXPECT_EQ(read_file(d), "one");
  EXPECT_EQ(read_file(d2), s.data_bytes());
}

// A name given for both files is refused and neither is created; the frontend counts exactly one
// beep for the "none" sequence.
TEST(StoreFiles, EqualNamesAreRefusedAndEscLeaves) {
  TempDir dir;
  Session s;
  const std::string d = dir.file("same");
  Screen scr(d + "<Enter>" + d + "<F10>{screen}x<Esc>");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_NE(scr.d.out.str().find(" Data & Plot Parameters file names cannot be same."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(d));
  // "none" twice is refused too, being the same name.
  Screen again("none<Enter>none<F10>x<Esc>");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(again.keys_used());
  EXPECT_EQ(again.d.frontend.beeps(), 1);
}

// The data file's folder does not exist, so opening it fails and the error is shown, yet the
// parameter file is still written.
TEST(StoreFiles, AFileThatCannotBeOpenedIsSkippedAndTheOtherStored) {
  TempDir dir;
  Session s;
  const std::string d = dir.file("missing-dir/a.dat"), p = dir.file("a.plt");
  Screen scr(d + "<Enter>" + p + "<F10>{screen}x");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(scr.keys_used());
  const std::string shown = scr.d.out.str();
  EXPECT_NE(shown.find("Error trying to open file:"), std::string::npos);
  EXPECT_NE(shown.find("Could be illegal drive, path or filename."), std::string::npos);
  EXPECT_NE(shown.find("File names must be of the form  [d:][path]filename[.ext]"), std::string::npos);
  EXPECT_EQ(read_file(p), s.param_bytes());
}

// Holds the size a process may write to a file, so that writes past it fail (EFBIG).
struct FileSizeLimit {
  // Only the soft limit is lowered; SIGXFSZ, whose default action ends the process, is ignored, so
  // a write past the limit fails with EFBIG instead; the destructor puts back both the old limit
  // and the old handler.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
  }
  rlimit old{};
  void (*previous)(int) = nullptr;
};

// Table 1 gets 2000 rows of six columns, so its DATA file grows past the 4096-byte limit while
// being written.
TEST(StoreFiles, AFailedWriteLeavesBothOldFilesIntact) {
  TempDir dir;
  const std::string d = dir.file("big.dat"), p = dir.file("big.plt");
  write_file(d, "old data");
  write_file(p, "old params");
  Session s;
  s.store.obtain(8, 2000, 6);
  s.store.without_undo().set_counts(1, 2000, 6);
  {
    // The limit lives only within this block, so the files are read back afterwards without it.
    FileSizeLimit limit(4096);
    Screen scr(d + "<Enter>" + p + "<F10>YY{screen}x");
    data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
    EXPECT_TRUE(scr.keys_used());
    const std::string shown = scr.d.out.str();
    // 27 is EFBIG's errno value on Linux, as 28 is ENOSPC's in the next test.
    EXPECT_NE(shown.find(" ***** ERROR - Writing DATA info - IOVAL=      27"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" Check disk and try again"), std::string::npos);
  }
  // Although YY agreed to overwrite both files, the failed write leaves both old files' bytes in
  // place and no other entry in the directory.
  EXPECT_EQ(read_file(d), "old data");
  EXPECT_EQ(read_file(p), "old params");
  EXPECT_EQ(dir_entries(dir.path), (std::vector<std::string>{"big.dat", "big.plt"}));
}

TEST(StoreFiles, AFullDiskIsNamed) {
  Screen scr("x");
  // Called directly with ENOSPC; the key "x" answers its "Hit any key...".
  data::show_write_error("PLOT PARAMETERS", ENOSPC);
  EXPECT_TRUE(scr.shows(" ***** ERROR - Writing PLOT PARAMETERS - IOVAL=      28"));
  EXPECT_TRUE(scr.shows(" (Disk is full)"));
  EXPECT_TRUE(scr.shows(" Hit any key..."));
  EXPECT_TRUE(scr.keys_used());
}

// Storing through a link writes the file it names, keeps the link a link and keeps the file's 0640
// mode.
TEST(StoreFiles, ALinkStaysALinkAndTheModeIsKept) {
  TempDir dir;
  const std::string real = dir.file("real.dat"), link = dir.file("link.dat");
  write_file(real, "old");
  std::filesystem::permissions(real, std::filesystem::perms(0640));
  std::filesystem::create_symlink(real, link);
  Session s;
  Screen scr(link + "<F10>Y");
  data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_file(real), s.data_bytes());
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

}  // namespace

namespace {

// In a folder anyone may write to, "overwrite? Y" on another user's link there does not
// replace the file it names: the store is refused and says why. The user's own link is
// written through to its file and stays a link.
TEST(StoreFiles, LinksInASharedFolderAreFollowedOnlyWhenTheirOwn) {
  // other receives the second user's id, which lchown uses below.
  int other = -1;
  REQUIRE_SECOND_USER(other);
  TempDir dir;
  const std::string shared = testing_support::shared_folder(dir);
  const std::string real = dir.file("mine.dat"), link = shared + "/out.dat";
  // The link is removed and made again in each round, so in the second round it belongs to the
  // current user once more.
  for (bool others_link : {true, false}) {
    SCOPED_TRACE(others_link ? "another user's link" : "the user's own link");
    write_file(real, "mine");
    std::filesystem::remove(link);
    std::filesystem::create_symlink(real, link);
    if (others_link) {
      // lchown changes the owner of the link itself, not of its target; a group of -1 leaves the
      // group unchanged.
      ASSERT_EQ(lchown(link.c_str(), static_cast<uid_t>(other), static_cast<gid_t>(-1)), 0);
    }
    Session s;
    // The extra key is given only when the store is refused, to dismiss the message saying why.
    Screen scr(link + "<F10>Y" + (others_link ? "{screen}x" : ""));
    data::store_files(s.data_name, s.param_name, s.store, s.params, s.saved);
    EXPECT_TRUE(scr.keys_used());
    EXPECT_EQ(read_file(real), others_link ? "mine" : s.data_bytes());
    EXPECT_EQ(scr.d.out.str().find("Another user's link in a shared folder: not followed.") != std::string::npos,
              others_link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
  }
}

}  // namespace
