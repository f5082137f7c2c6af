// No input file may crash the readers: every cut of a good file, random damage to good
// files, and plain garbage are read as DATA and PLOT PARAMETERS files; the store stays
// within its capacity. (tests/fuzz holds the libFuzzer target for longer runs.)
#include <gtest/gtest.h>

#include <random>

#include "data_fixture.h"
#include "support/return_keys.h"

namespace {

using testing_support::ReturnKeys;

// A Toolkit built on a Video and ReturnKeys, held active by the scope for the Reader's life; the
// members are built in declaration order, so video and keys must stay above tk, and tk above
// scope.
struct Reader {
  Reader() : tk(video, keys), scope(tk) { screen::IOINIT(350); }
  void read_both(const std::string& text) {
    // A fresh store for every text, so damage from one read never carries over into the next.
    data::TableStore s = data_test::make_store(3, 50, 4);
    {
      // Scoped to this block so that the parameter read below starts over from a new InputLines at
      // the text's first line.
      data::InputLines in(text);
      data::Version v = data::read_version(in);
      data::read_data_file(in, v, s);
    }
    // Whatever the DATA reader did with the text, every table's counts must stay between zero and
    // the store's capacity.
    for (int32_t t = 1; t <= s.MAXTAB; ++t) {
      ASSERT_GE(s.rows(t), 0);
      ASSERT_LE(s.rows(t), s.MAXROW);
      ASSERT_GE(s.cols(t), 0);
      ASSERT_LE(s.cols(t), s.MAXCOL);
    }
    data::PlotParams p;
    data::set_defaults(p, s);
    // The same text again from its start, now as a PLOT PARAMETERS file, with the parameters
    // defaulted against the store just read.
    data::InputLines in(text);
    data::Version v = data::read_version(in);
    data::read_param_file(in, v, p);
  }
  platform::Video video;
  ReturnKeys keys;
  screen::Toolkit tk;
  screen::ToolkitScope scope;
};

std::vector<std::string> good_files() {
  std::vector<std::string> files;
  for (const char* name : {"heat_test.dat", "data_noversion.dat", "data_v40.dat", "params_defaults.plt",
                           "params_v414.plt", "params_v50.plt"})
    files.push_back(data_test::golden(name));
  return files;
}

TEST(ReaderRobustness, EveryCutOfAGoodFile) {
  Reader r;
  for (const std::string& f : good_files()) {
    // Files over 2000 bytes are cut every 13 bytes to keep the run short; n runs from 0, the empty
    // file, to f.size(), the whole file.
    const size_t step = f.size() > 2000 ? 13 : 1;
    for (size_t n = 0; n <= f.size(); n += step) ASSERT_NO_THROW(r.read_both(f.substr(0, n))) << n;
  }
}

TEST(ReaderRobustness, RandomDamageAndGarbage) {
  Reader r;
  // A fixed seed makes every round repeatable, and the round number in each failure names the
  // case.
  std::mt19937 rng(20240611);
  const std::vector<std::string> files = good_files();
  const std::string nasty[] = {"-", "****", "\x1a", "\\\\\\\\\\\\\\\\", "99999999999", "-2147483648",
                               "1e39", "nan", "T", "\n", "\r", std::string(1, '\0'), "V5.21", "V4.0"};
  for (int round = 0; round < 3000; ++round) {
    std::string f = files[rng() % files.size()];
    const int edits = 1 + static_cast<int>(rng() % 4);
    // The !f.empty() check keeps rng() % f.size() from dividing by zero once erases have emptied
    // the file.
    for (int e = 0; e < edits && !f.empty(); ++e) {
      size_t at = rng() % f.size();
      switch (rng() % 3) {
        case 0: f[at] = static_cast<char>(rng() % 256); break;
        case 1: f.insert(at, nasty[rng() % std::size(nasty)]); break;
        // erase stops at the string's end, so a cut of up to 40 bytes near the end is still valid.
        default: f.erase(at, 1 + rng() % 40); break;
      }
    }
    ASSERT_NO_THROW(r.read_both(f)) << round;
  }
  for (int round = 0; round < 200; ++round) {
    // Between 0 and 2999 random bytes, so the empty file is among them.
    std::string g(rng() % 3000, '\0');
    for (char& c : g) c = static_cast<char>(rng() % 256);
    ASSERT_NO_THROW(r.read_both(g)) << round;
  }
}

}  // namespace
