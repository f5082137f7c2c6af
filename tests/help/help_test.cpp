/*
 * Tests the help system from its text format to the screen. parse_topics turns help text into
 * topics: a screen's intro, its keys, and fields that each cover a block of screen cells, looked
 * up with field_at. compose picks the text for a cursor cell, and lay_out frames and centres it.
 * Other tests check that help ids named in the program's sources and the built-in topics match one
 * to one. HelpFrontend stands between the toolkit and the keys: F12 opens the current screen's
 * help over text or graphics, the next key closes it, and cells, cursor, raster and mode must come
 * back exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "help/help.h"
#include "support/test_support.h"

namespace {

using platform::Key;

// The help ids that the program's screens name, read from the sources.
std::set<std::string> ids_named_in_sources() {
  // A set, so an id named by several screens or files counts once.
  std::set<std::string> ids;
  // Only a string literal written directly inside the parentheses of a HelpScreen declaration is
  // captured, in group 1; an id given any other way is not seen by this scan.
  const std::regex named(R"re(HelpScreen\s+\w+\("([^"]+)"\))re");
  // Walks the whole src tree under MIRADOX_SOURCE_DIR, including subdirectories.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(MIRADOX_SOURCE_DIR) + "/src")) {
    // Only .cpp files are scanned; headers are skipped.
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    // The whole file is read into one string so the regex iterator can run over all of it at once.
    text << in.rdbuf();
    const std::string s = text.str();
    // Each match adds its captured id.
    for (std::sregex_iterator it(s.begin(), s.end(), named), end; it != end; ++it)
      ids.insert((*it)[1]);
  }
  return ids;
}

// The window's text rows as printed by a {screen} directive, for searching.
bool shows(const std::string& printed, std::string_view text) {
  // A plain substring search over everything printed so far, so text printed by any earlier
  // directive also counts.
  return printed.find(text) != std::string::npos;
}

// A display with a screen drawn on it, the toolkit live, and help in front of the keys.
struct HelpRig {
  // Every cell gets a letter from 'A'+(r+c)%26 and an attribute that alternates between rows (0x1F
  // on odd, 0x17 on even), so any cell the help window fails to restore shows up when the cells
  // are compared.
  explicit HelpRig(std::string_view keys, std::string_view screen_id, int row, int col)
      : display(keys), toolkit(display.video, with_help), scope(toolkit) {
    for (int r = 0; r < platform::kRows; ++r)
      for (int c = 0; c < platform::kCols; ++c)
        display.video.put(r, c, static_cast<uint8_t>('A' + (r + c) % 26),
                          static_cast<uint8_t>(r % 2 ? 0x1F : 0x17));
    // The cursor is placed here so the tests can check that it is back on the same cell after help
    // closes.
    display.video.set_cursor(row, col);
    // The topic that F12 opens is the one this id names.
    toolkit.help_screen = screen_id;
  }
  // Members are built in declaration order: with_help needs display, and toolkit needs both, so
  // this order must not change.
  testing_support::ScriptedDisplay display;
  // The toolkit reads its keys through with_help, so F12 is caught before any screen code sees it.
  help::HelpFrontend with_help{display.frontend, display.video};
  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
};

}  // namespace

TEST(HelpTopics, ParseSectionsRangesAndCodePage) {
  auto topics = help::parse_topics(
      "# comment\n"
      "screen demo Demo screen\n"
      "  intro ─ line\n"
      "\n"
      "keys\n"
      "  F10 return\n"
      "field 5-21 33-34 Colour ▲\n"
      "  @colours\n"
      "  two  blanks kept\n"
      "field 22 48 One cell\n"
      "  text €\n");
  // One "screen" line makes one topic; the "keys" and "field" lines add sections to it.
  ASSERT_EQ(topics.size(), 1u);
  const help::Topic& t = topics[0];
  EXPECT_EQ(t.id, "demo");
  EXPECT_EQ(t.title, "Demo screen");
  ASSERT_EQ(t.intro.size(), 1u);
  EXPECT_EQ(t.intro[0], "intro \xC4 line");  // the blank line before "keys" is not kept
  EXPECT_EQ(t.keys, std::vector<std::string>{"F10 return"});
  // "field 5-21 33-34" gives rows 5..21 and columns 33..34; "field 22 48" covers a single cell.
  ASSERT_EQ(t.fields.size(), 2u);
  EXPECT_EQ(t.fields[0].title, "Colour \x1E");
  // body[0] is the "@colours" line; only the two-space indent is removed, so the doubled blank
  // inside the text survives.
  EXPECT_EQ(t.fields[0].body[1], "two  blanks kept");
  EXPECT_EQ(t.fields[1].body[0], "text ?");  // no such character in the code page
  // first and last cell of a field, and one past each end
  struct Case { int row, col; const char* title; } cases[] = {
      {5, 33, "Colour \x1E"}, {21, 34, "Colour \x1E"}, {22, 48, "One cell"},
      {4, 33, nullptr},       {21, 35, nullptr},        {22, 49, nullptr}, {22, 47, nullptr}};
  // Ranges include both ends; a null title means no field may be found at that cell, and (22,47)
  // and (22,49) bracket the one-cell field.
  for (const Case& c : cases) {
    const help::Field* f = t.field_at(c.row, c.col);
    if (!c.title) {
      EXPECT_EQ(f, nullptr) << c.row << "," << c.col;
    } else {
      // ASSERT ends the test here, before f->title could dereference a null pointer.
      ASSERT_NE(f, nullptr) << c.row << "," << c.col;
      EXPECT_EQ(f->title, c.title);
    }
  }
}

// Each text breaks a different rule: text or keys before any screen, a screen with no id or with
// no title, a field with too few numbers, a backwards range, a non-number, and an unknown keyword.
TEST(HelpTopics, MalformedTextsNameTheLine) {
  const char* bad[] = {
      "  text before any screen\n",
      "keys\n",
      "screen\n",
      "screen onlyid\n",
      "screen a A\nfield 5 A\n",
      "screen a A\nfield 9-5 1 backwards\n",
      "screen a A\nfield 5-x 1 T\n",
      "screen a A\nbogus\n",
  };
  // parse_topics must throw std::invalid_argument; any other exception would escape and fail the
  // test.
  for (const char* text : bad) {
    try {
      help::parse_topics(text);
      // Reached only when the text was wrongly accepted.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("help text line ")) << e.what();
    }
  }
}

TEST(HelpTopics, EveryScreenNamedInTheProgramHasItsTopicAndEveryTopicIsUsed) {
  const std::set<std::string> named = ids_named_in_sources();
  // Guards against a vacuous pass: if the path or the regex found nothing, the loop below would
  // check nothing.
  ASSERT_GE(named.size(), 20u);  // the scan found the screens at all
  for (const std::string& id : named) EXPECT_NE(help::find_topic(id), nullptr) << id;
  std::set<std::string> seen;
  for (const help::Topic& t : help::topics()) {
    // insert returns false for an id already seen, which catches a topic defined twice.
    EXPECT_TRUE(seen.insert(t.id).second) << "twice: " << t.id;
    // "any" is the fallback topic for screens without their own (see the last check of
    // FieldUnderTheCursorChoosesTheText), so no screen names it.
    if (t.id != "any") {
      EXPECT_TRUE(named.count(t.id)) << "no screen shows topic " << t.id;
    }
  }
}

TEST(HelpTopics, EveryTextFitsTheWindowAndFieldsLieOnTheScreenApart) {
  for (const help::Topic& t : help::topics()) {
    // (-1,-1) lies on no field, so compose gives the intro text; each field is then probed at both
    // of its corners.
    std::vector<std::pair<int, int>> probes = {{-1, -1}};  // the intro
    for (const help::Field& f : t.fields) {
      EXPECT_TRUE(f.r1 >= 0 && f.r2 < platform::kRows && f.c1 >= 0 && f.c2 < platform::kCols)
          << t.id << " " << f.title;
      probes.push_back({f.r1, f.c1});
      probes.push_back({f.r2, f.c2});
      for (const help::Field& g : t.fields) {
        if (&g == &f) continue;
        // Two rectangles overlap when their row ranges and their column ranges both intersect;
        // field_at returns a single field, so a cell in two fields could show only one of them.
        EXPECT_FALSE(g.r1 <= f.r2 && f.r1 <= g.r2 && g.c1 <= f.c2 && f.c1 <= g.c2)
            << t.id << ": " << f.title << " overlaps " << g.title;
      }
    }
    for (auto [r, c] : probes) {
      const auto lines = help::compose(t.id, r, c);
      // Every composed text must fit kMaxLines rows of at most kMaxWidth characters.
      EXPECT_LE(lines.size(), static_cast<size_t>(help::kMaxLines)) << t.id << " at " << r << "," << c;
      for (const help::Line& l : lines)
        EXPECT_LE(l.text.size(), static_cast<size_t>(help::kMaxWidth)) << t.id << ": " << l.text;
    }
  }
}

TEST(HelpWindow, FieldUnderTheCursorChoosesTheText) {
  struct Case { const char* id; int row, col; const char* heading; } cases[] = {
      {"curves", 5, 25, "Fit type (FIT TYP)"},
      {"curves", 21, 25, "Fit type (FIT TYP)"},
      {"curves", 9, 34, "Curve colour (COLR)"},
      {"curves", 9, 39, "Line style (STYL)"},
      {"grid", 15, 75, "Grid style"},
      {"menu", 22, 48, "Table number"},
  };
  // For a cell on a field, the first composed line is a heading with the field's title; (5,25) and
  // (21,25) are the top and bottom rows of one field, and (9,34) and (9,39) lie in neighbouring
  // fields.
  for (const Case& c : cases) {
    const auto lines = help::compose(c.id, c.row, c.col);
    ASSERT_FALSE(lines.empty()) << c.id;
    EXPECT_TRUE(lines[0].heading);
    EXPECT_EQ(lines[0].text, c.heading) << c.id << " " << c.row << "," << c.col;
  }
  // Off every field: the screen's own words, then its keys.
  const auto menu = help::compose("menu", 0, 0);
  // Off every field, the text starts with the topic's first intro line.
  EXPECT_EQ(help::compose("menu", 0, 0)[0].text, help::find_topic("menu")->intro[0]);
  EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [](const help::Line& l) {
    return l.heading && l.text == "Keys";
  }));
  // A screen without a topic of its own gets the one for any screen.
  EXPECT_EQ(help::compose("no-such-screen", 3, 3)[0].text, help::find_topic("any")->intro[0]);
}

TEST(HelpWindow, ColourFieldsShowEachColourInItsColour) {
  const auto lines = help::compose("curves", 5, 33);
  std::set<int> painted;
  // Collects the nonzero attribute of each cell whose byte is 219, i.e. the set of colours painted
  // on those cells.
  for (const help::Line& l : lines)
    for (size_t k = 0; k < l.attrs.size(); ++k)
      if (l.attrs[k] != 0 && static_cast<uint8_t>(l.text[k]) == 219) painted.insert(l.attrs[k]);
  // colours 1..15 on black, and black on light grey so that it shows
  std::set<int> expected = {0x70};
  for (int k = 1; k < 16; ++k) expected.insert(k);
  // Set equality: no colour may be missing and no other may appear.
  EXPECT_EQ(painted, expected);
}

TEST(HelpWindow, LaidOutFramedCentredAndInsideTheScreen) {
  const screen::ColorSet colours;
  const auto lines = help::compose("grid", 15, 75);
  const auto cells = help::lay_out("Grid Layout", lines, colours);
  // The starting values lie outside the screen, so the first cell sets each bound.
  int r0 = 99, r1 = -1, c0 = 99, c1 = -1;
  for (const auto& pc : cells) {
    r0 = std::min(r0, pc.row), r1 = std::max(r1, pc.row);
    c0 = std::min(c0, pc.col), c1 = std::max(c1, pc.col);
  }
  // The text lines plus one frame row above and one below.
  EXPECT_EQ(r1 - r0 + 1, static_cast<int>(lines.size()) + 2);
  EXPECT_GE(r0, 0);
  EXPECT_LT(r1, platform::kRows);
  EXPECT_GE(c0, 0);
  EXPECT_LT(c1, platform::kCols);
  // With equal margins the left and right edges add up to kCols-1; an odd leftover lets them
  // differ by one.
  EXPECT_LE(std::abs((c0 + c1) - (platform::kCols - 1)), 1);  // centred across
  // An overlong text is cut at the room's edge, never past the frame.
  std::vector<help::Line> wide = {help::Line{std::string(200, 'W'), {}, false}};
  for (const auto& pc : help::lay_out("x", wide, colours)) EXPECT_LT(pc.col, platform::kCols);
}

TEST(HelpFrontend, F12ShowsHelpAndAnyKeyRestoresTheScreenExactly) {
  HelpRig rig("<F12>{screen}xa", "curves", 7, 25);
  const auto before = rig.display.video.cells();
  // The script is F12, then {screen}, which prints the open window, then x, which closes it;
  // wait_key returns the first key help does not consume, here a.
  const Key k = rig.with_help.wait_key();
  EXPECT_EQ(k, (Key{'a', 0}));  // the closing x went to help, not to the screen
  EXPECT_TRUE(shows(rig.display.out.str(), "Fit type (FIT TYP)"));
  EXPECT_TRUE(shows(rig.display.out.str(), "spline"));
  // All cells, with their letters and attributes, are back after help closes.
  EXPECT_EQ(rig.display.video.cells(), before);
  EXPECT_EQ(rig.display.video.cursor_row(), 7);
  EXPECT_EQ(rig.display.video.cursor_col(), 25);
}

TEST(HelpFrontend, OtherKeysPassAndF12ClosesItsOwnWindow) {
  HelpRig rig("<F1><F11><F12><F12>{screen}<Esc>", "menu", 21, 64);
  // Keys other than F12 are passed through unchanged.
  EXPECT_EQ(rig.with_help.wait_key(), (Key{0, platform::scan::F1}));
  EXPECT_EQ(rig.with_help.wait_key(), (Key{0, platform::scan::F11}));
  // F12 opened help, the second F12 closed it: the screen is itself again at Esc.
  const auto before = rig.display.video.cells();
  EXPECT_EQ(rig.with_help.wait_key(), (Key{27, 0}));
  EXPECT_EQ(rig.display.video.cells(), before);
  // {screen} runs after the second F12, so the printed screen holds nothing of the window.
  EXPECT_FALSE(shows(rig.display.out.str(), "Help:"));
}

TEST(HelpFrontend, PollingLoopsSeeNoKeyWhileHelpIsOpened) {
  HelpRig rig("<F12>{screen}xb", "placement", 0, 0);
  const auto before = rig.display.video.cells();
  // The poll in which help opens and closes consumes F12 and x and reports no key; the following
  // poll sees b.
  EXPECT_EQ(rig.with_help.poll_key(), std::nullopt);
  EXPECT_TRUE(shows(rig.display.out.str(), "Placing a note block or label"));
  EXPECT_EQ(rig.display.video.cells(), before);
  EXPECT_EQ(rig.with_help.poll_key(), (Key{'b', 0}));
}

TEST(HelpFrontend, OverAPlotTheRasterComesBackPixelForPixel) {
  struct Case { int mode, width, height, colours; } cases[] = {
      {platform::kModeVga, 640, 480, 16},
      {platform::kModeCga, 640, 200, 2},
      {platform::kModeHercules, 720, 348, 2},
  };
  for (const Case& c : cases) {
    HelpRig rig("<F12>{screen}xq", "plot", 0, 0);
    platform::Video& v = rig.display.video;
    // Each case switches the display into a different graphics mode with its own raster size and
    // colour count.
    v.set_graphics_mode(c.mode, c.width, c.height, c.colours);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        v.raster().set(x, y, static_cast<uint8_t>((x * 7 + y * 3) % c.colours));
    const platform::Raster before = v.raster();
    // Look at the raster while help is open, from inside the closing key's wait.
    // (the second wait is the one that closes help).
    std::vector<std::vector<uint8_t>> at_wait;
    // Spy sits between help and the scripted keys and copies the raster at every wait; a second
    // HelpFrontend is built over it for this reason, rather than using rig.with_help.
    struct Spy : platform::Frontend {
      Spy(platform::Frontend& in, platform::Video& v, std::vector<std::vector<uint8_t>>& w)
          : inner(in), video(v), waits(w) {}
      Key wait_key() override {
        waits.push_back(video.raster().pixels());
        return inner.wait_key();
      }
      std::optional<Key> poll_key() override { return inner.poll_key(); }
      void beep(bool) override {}
      platform::Frontend& inner;
      platform::Video& video;
      std::vector<std::vector<uint8_t>>& waits;
    } spy(rig.display.frontend, v, at_wait);
    help::HelpFrontend over_plot(spy, v);
    EXPECT_EQ(over_plot.wait_key(), (Key{'q', 0})) << c.width;
    // Three waits: for F12, for the key that closes help (while the window is open), and for q.
    ASSERT_EQ(at_wait.size(), 3u);
    // While help is open the raster must differ from the plot, which shows the window was drawn
    // into it.
    EXPECT_NE(at_wait[1], before.pixels()) << "help was not drawn on the " << c.width << " raster";
    EXPECT_EQ(v.raster().pixels(), before.pixels()) << c.width;
  }
}

namespace {

// Over a plot that the terminal shows as symbols, help opens on the text screen: while it
// waits the display is in a text mode with the window on it, and afterwards the plot (and
// its mode, text cells and cursor) is exactly as it was, in colour and monochrome modes.
TEST(HelpFrontend, OverASymbolPlotHelpIsOnTheTextScreen) {
  struct Case { int mode, width, height, colours, text_mode; } cases[] = {
      {platform::kModeVga, 640, 480, 16, platform::kModeColourText},
      {platform::kModeHercules, 720, 348, 2, platform::kModeMonoText},
  };
  for (const Case& c : cases) {
    // No {screen} directive here: the filter below captures the screen text itself at each wait.
    HelpRig rig("<F12>xq", "plot", 0, 0);
    platform::Video& v = rig.display.video;
    v.set_graphics_mode(c.mode, c.width, c.height, c.colours);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) v.raster().set(x, y, static_cast<uint8_t>((x + 2 * y) % c.colours));
    // A text cell is written while the display is in graphics mode, so the test also checks that
    // the text layer comes back.
    v.put(24, 3, 'Z', 0x4E);
    v.set_cursor(12, 40);
    const platform::Raster before = v.raster();
    const auto cells_before = v.cells();
    struct Seen {
      bool graphics = true;
      int mode = -1;
      std::string text;
    };
    std::vector<Seen> seen;
    // The filter answers true to pictures_as_symbols, the case in which help is expected to open
    // on the text screen.
    struct Symbols : platform::FrontendFilter {
      Symbols(platform::Frontend& in, platform::Video& video, std::vector<Seen>& seen)
          : FrontendFilter(in), video_(video), seen_(seen) {}
      platform::Key wait_key() override {
        // Records, at each wait, whether the display was in graphics, its mode and its text.
        Seen s{video_.graphics(), video_.mode(), platform::screen_text(video_)};
        seen_.push_back(s);
        return inner_.wait_key();
      }
      bool pictures_as_symbols() override { return true; }
      platform::Video& video_;
      std::vector<Seen>& seen_;
    } symbols(rig.display.frontend, v, seen);
    help::HelpFrontend over_plot(symbols, v);
    EXPECT_EQ(over_plot.wait_key(), (Key{'q', 0}));
    // As over a raster plot: waits for F12, for the key that closes help, and for q; seen[1] is
    // taken while help is open.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[1].graphics) << c.width;
    // The text mode matches the plot: colour text for VGA, monochrome text for Hercules.
    EXPECT_EQ(seen[1].mode, c.text_mode);
    EXPECT_TRUE(shows(seen[1].text, "Help:")) << seen[1].text;
    // After help the display is back in the plot's graphics mode with the same raster, cells and
    // cursor.
    EXPECT_TRUE(v.graphics());
    EXPECT_EQ(v.mode(), c.mode);
    EXPECT_EQ(v.raster().pixels(), before.pixels()) << c.width;
    EXPECT_EQ(v.cells(), cells_before);
    EXPECT_EQ(v.cursor_row(), 12);
    EXPECT_EQ(v.cursor_col(), 40);
  }
}

}  // namespace
