// The directory listing driven by keys: listing, sorting, pages, picking a name, the
// failures shown on the window, the directory change; and the request helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "data_fixture.h"

namespace {

using data_test::Screen;
using testing_support::TempDir;
using testing_support::write_file;

// Restores the current directory at the end of a test.
struct KeepCwd {
  KeepCwd() : path(std::filesystem::current_path()) {}
  ~KeepCwd() { std::filesystem::current_path(path); }
  std::filesystem::path path;
};

struct Listing {
  int32_t status = -1;
  data::FileName picked{"unchanged"};
  util::Text<48> dir;
  std::string screens;
  bool keys_used = false;
  std::string after;  // the screen after FILSUM returned
};

Listing run_filsum(const std::string& keys, int room_size = data::kListRoom) {
  Screen scr(keys);
  screen::FILBOX(0, 24, 0, 79, '.', 7);  // something for the window to cover
  std::vector<data::ListedName> room(room_size);
  Listing l;
  data::FILSUM(l.dir, 23, 117, 112, room, 7, 21, 16, 64, true, l.picked, l.status);
  l.screens = scr.d.out.str();
  l.keys_used = scr.keys_used();
  l.after = scr.text();
  return l;
}

std::string numbered(char letter, int i) {
  std::string name(1, letter);
  name += std::to_string(i);
  return name;
}

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(Filsum, ListsTheFilesSortedAndHandsBackThePickedPath) {
  TempDir dir;
  for (const char* n : {"b.dat", "a.dat", "c.txt", ".hidden"}) write_file(dir.file(n), "x");
  std::filesystem::create_directory(dir.file("sub"));
  Listing l = run_filsum(dir.path + "/*.*<Enter>{screen}<Down><Enter>");
  EXPECT_TRUE(l.keys_used);
  EXPECT_EQ(l.status, 1);
  EXPECT_EQ(l.picked.trimmed(), dir.file("b.dat"));
  EXPECT_TRUE(has(l.screens, " FILE SUMMARY "));
  EXPECT_TRUE(has(l.screens, "│   a       .dat"));  // down the first column
  EXPECT_LT(l.screens.find("a       .dat"), l.screens.find("b       .dat"));
  EXPECT_LT(l.screens.find("b       .dat"), l.screens.find("c       .txt"));
  EXPECT_FALSE(has(l.screens, "hidden"));
  EXPECT_FALSE(has(l.screens, "sub"));
  EXPECT_TRUE(has(l.screens, " Use arrows, PgUp/Dn, Esc=quit, \"Return\"=select "));
  EXPECT_FALSE(has(l.after, "FILE SUMMARY"));  // the window is closed
}

TEST(Filsum, ADirectoryNameIsListedThroughTheSecondPass) {
  TempDir dir;
  write_file(dir.file("only.dat"), "x");
  Listing l = run_filsum(dir.path + "<Enter>{screen}<Enter>");
  EXPECT_TRUE(l.keys_used);
  EXPECT_EQ(l.picked.trimmed(), dir.file("only.dat"));
  EXPECT_TRUE(has(l.screens, "Dir cmd= " + dir.path.substr(0, 28)));
}

TEST(Filsum, SearchFailuresAreShownOnTheWindowAndTheRequestIsEditedAgain) {
  TempDir dir;
  write_file(dir.file("a.dat"), "x");
  struct Case {
    std::string request, message;
  } cases[] = {
      {dir.path + "/*.xyz", "No files found - hit any key"},
      {"/nonexistent-miradox-dir/*.*", "Path not found - hit any key"},
      {"A:", "Path not found - hit any key"},
      {"D:\\DATA\\*.*", "Path not found - hit any key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    Listing l = run_filsum(c.request + "<Enter>{screen}x<Esc>");
    EXPECT_TRUE(l.keys_used);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.picked.trimmed(), "unchanged");
    EXPECT_TRUE(has(l.screens, c.message)) << l.screens;
  }
}

TEST(Filsum, LastPageMovesAndPgUp) {
  TempDir dir;
  for (int i = 0; i < 33; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.dat", 32 - i);
    write_file(dir.file(name), "x");
  }
  // Page 2 holds f030..f032 in its first column: Right lands on no name (back to the
  // first), Down twice reaches f032. Then PgUp and PgDn come back to the same page.
  Listing l = run_filsum(dir.path + "/*.*<Enter><PgDn><PgDn><Right><Down><Down><PgUp><PgDn><Right><Down><Down><Enter>");
  EXPECT_TRUE(l.keys_used);
  EXPECT_EQ(l.picked.trimmed(), dir.file("f032.dat"));
}

TEST(Filsum, MoreNamesThanTheRoomAreListedUnsortedPageByPage) {
  TempDir dir;
  for (int i = 0; i < 12; ++i) write_file(dir.file(numbered('n', i)), "x");
  // A room of 10 (the form's is 200): 12 names do not fit, so no sorting and no PgUp.
  std::string keys = dir.path + "/*.*<Enter>{screen}<PgDn><PgDn><PgUp><Down><Enter>";
  Listing l = run_filsum(keys, 10);
  EXPECT_TRUE(l.keys_used);
  EXPECT_TRUE(has(l.screens, " Use arrows, PgDn, Esc=quit, \"Return\"=select "));
  // All 12 fit one page of 30: the second name of that page is picked.
  EXPECT_EQ(l.status, 1);
  EXPECT_TRUE(std::filesystem::exists(l.picked.trimmed()));

  // 201 names with the form's room: seven pages; Left from the last page's first name
  // wraps to its third column, the 201st name, found past the room's end.
  TempDir big;
  for (int i = 0; i < 201; ++i) write_file(big.file(numbered('m', i)), "x");
  std::string pages;
  for (int i = 0; i < 8; ++i) pages += "<PgDn>";  // the last one is ignored
  Listing m = run_filsum(big.path + "/*.*<Enter>" + pages + "{screen}<Left><Enter>");
  EXPECT_TRUE(m.keys_used);
  EXPECT_EQ(m.status, 1);
  EXPECT_TRUE(std::filesystem::exists(m.picked.trimmed()));
  EXPECT_TRUE(has(m.screens, " Use arrows, PgDn, Esc=quit"));
}

TEST(Filsum, ALongNameIsShownCutWithAMarkAndPickedWhole) {
  TempDir dir;
  write_file(dir.file("long_file_name_x.dat"), "x");
  Listing l = run_filsum(dir.path + "/*.dat<Enter>{screen}<Enter>");
  EXPECT_TRUE(has(l.screens, "long_file_n»"));
  EXPECT_EQ(l.picked.trimmed(), dir.file("long_file_name_x.dat"));
  // A name that with its path does not fit the 48-character field is refused.
  TempDir other;
  write_file(other.file("a_name_much_too_long_for_the_field.dat"), "x");
  Listing m = run_filsum(other.path + "/*.dat<Enter><Enter>{screen}x<Esc>");
  EXPECT_TRUE(m.keys_used);
  EXPECT_EQ(m.status, 0);
  EXPECT_TRUE(has(m.screens, "Name too long for the name field - hit any key"));
}

TEST(Filsum, EscInTheListReturnsNothing) {
  TempDir dir;
  write_file(dir.file("a.dat"), "x");
  Listing l = run_filsum(dir.path + "/*.*<Enter><Esc>");
  EXPECT_TRUE(l.keys_used);
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(l.picked.trimmed(), "unchanged");
}

TEST(Filsum, ChangeDirectoryAndListTheNewOne) {
  KeepCwd keep;
  TempDir dir;
  write_file(dir.file("here.dat"), "x");
  // A bad directory first: the error, then the good one; then an empty request lists it.
  Listing l = run_filsum("<F9>/nonexistent-miradox-dir<Enter>{screen}" + dir.path + "<Enter><Enter>{screen}<Enter>");
  EXPECT_TRUE(l.keys_used);
  EXPECT_TRUE(has(l.screens, " ERROR - Please try again "));
  EXPECT_TRUE(has(l.screens, "Cur dir= " + dir.path));
  EXPECT_TRUE(has(l.screens, "Dir cmd= C:*.*"));
  EXPECT_EQ(l.picked.trimmed(), "here.dat");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.path));
}

TEST(Filsum, AnUnreadableCurrentDirectoryIsReportedAndTheUserGoesOn) {
  KeepCwd keep;
  std::string gone;
  {
    TempDir dir;
    gone = dir.path;
    std::filesystem::current_path(dir.path);
  }  // the current directory is removed under us
  ASSERT_FALSE(std::filesystem::exists(gone));
  Listing l = run_filsum("{screen}<Enter>{screen}x<Esc>");
  EXPECT_TRUE(l.keys_used);
  EXPECT_EQ(l.status, 0);
  EXPECT_TRUE(has(l.screens, "Cur dir= (cannot be read)"));
  EXPECT_TRUE(has(l.screens, "No files found - hit any key"));  // a removed directory is empty
}

TEST(Filsum, PickedNameGoesIntoTheFormField) {
  TempDir dir;
  write_file(dir.file("picked.dat"), "x");
  Screen scr("<F9>" + dir.path + "/*.*<Enter><Enter><F10>");
  data::FileName d{"NONE"}, p{"NONE"};
  int32_t status = -1;
  std::vector<data::ListedName> room(data::kListRoom);
  data::file_form("READ ", d, p, status, room);
  EXPECT_TRUE(scr.keys_used());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(d.trimmed(), dir.file("picked.dat"));
  EXPECT_EQ(p.trimmed(), "NONE");
}

TEST(Filsum, ANarrowWindowIsAProgrammingError) {
  Screen scr;
  std::vector<data::ListedName> room(1);
  util::Text<48> dir;
  data::FileName picked;
  int32_t status = 0;
  EXPECT_THROW(data::FILSUM(dir, 23, 117, 112, room, 7, 21, 20, 60, true, picked, status), screen::ProgramStop);
}

TEST(Filsum, RequestCompletion) {
  struct Case {
    const char* typed;
    bool first_pass;
    const char* after;
    bool ok;
  } cases[] = {
      {"", true, "C:*.*", true},
      {"A:", true, "A:*.*", true},
      {"C:\\DATA\\*.DAT", true, "C:\\DATA\\*.DAT", true},
      {"data", true, "data", true},
      {"C:\\DATA", false, "C:\\DATA\\*.*", true},
      {"/tmp/x", false, "/tmp/x\\*.*", true},
  };
  for (const Case& c : cases) {
    util::Text<48> r(c.typed);
    EXPECT_EQ(data::complete_request(r, c.first_pass), c.ok) << c.typed;
    EXPECT_EQ(r.trimmed(), c.after) << c.typed;
  }
  util::Text<48> full(std::string(48, 'x'));
  EXPECT_FALSE(data::complete_request(full, false));
}

TEST(Filsum, AppendJoinsThePathPartAndTheName) {
  struct Case {
    const char* request;
    const char* name;
    const char* result;
  } cases[] = {
      {"C:\\DATA\\*.DAT", "TEST.DAT", "C:\\DATA\\TEST.DAT"},
      {"C:\\X\\*.*", "AB.C", "C:\\X\\AB.C"},
      {"*.*", "TEST.DAT", "TEST.DAT"},
      {"A:*.*", "B.C", "A:B.C"},
      {"/home/user/data/*.*", "run 1.txt", "/home/user/data/run 1.txt"},
  };
  for (const Case& c : cases) {
    data::FileName out;
    EXPECT_TRUE(data::APPEND(util::Text<48>(c.request), c.name, out));
    EXPECT_EQ(out.trimmed(), c.result);
  }
  data::FileName out{"kept"};
  EXPECT_FALSE(data::APPEND(util::Text<48>(std::string(40, 'd') + "/*.*"), "longname.dat", out));
  EXPECT_EQ(out.trimmed(), "kept");
}

}  // namespace
