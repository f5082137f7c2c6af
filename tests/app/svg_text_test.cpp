// SVG figures keep every text a user can type: the characters that are markup in XML
// (& < > " ') in a title, the axis titles, a free label, a legend label and the note
// block leave a file xmllint parses, and each <text> reads back exactly as typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/plot_command.h"
#include "support/readers.h"
#include "support/test_support.h"
#include "tank_fixture.h"

namespace {

using testing_support::run_command;

// `s` as an XPath 1.0 string: a literal in the quote it does not hold, else the
// concatenation of its pieces between apostrophes and the apostrophes themselves.
std::string xpath_string(const std::string& s) {
  if (s.find('\'') == std::string::npos) return "'" + s + "'";
  std::string out = "concat('";
  for (char c : s) out += c == '\'' ? std::string("', \"'\", '") : std::string(1, c);
  return out + "')";
}

// How many <text> elements of `svg` hold exactly `text`, as xmllint reads them.
int texts_holding(const std::string& svg, const std::string& text) {
  const std::string xpath = "count(//*[local-name()='text'][. = " + xpath_string(text) + "])";
  auto r = run_command("xmllint --xpath " + testing_support::quoted(xpath) + " " +
                       testing_support::quoted(svg));
  EXPECT_EQ(r.status, 0) << xpath << ": " << r.output;
  return std::atoi(r.output.c_str());
}

TEST(SvgText, MarkupCharactersInEveryKindOfTextReadBackExactly) {
  REQUIRE_READER("xmllint");
  // Each text as typed and as the figure shows it.
  struct Case {
    const char* where;
    std::string typed, shown;
  };
  const std::string full_title = [] {
    std::string t;
    while (t.size() < 60) t += "&<>\"'";
    return t;
  }();
  const std::vector<Case> cases = {
      {"title filled to its last character", full_title, full_title},
      {"second title", "'single' & \"double\"", "'single' & \"double\""},
      {"X axis title", "x < y && y > z", "x < y && y > z"},
      {"Y axis title", "\"P\" <kPa>", "\"P\" <kPa>"},
      {"legend label", "$4$12$1$12 <curve & 'one'>", " <curve & 'one'>"},
      {"free label", "&amp; &lt; stay as typed", "&amp; &lt; stay as typed"},
      {"note", "a<b & c>d \"e\" 'f'", "a<b & c>d \"e\" 'f'"},
      {"note of one character", "'", "'"},
      {"note with a degree sign", "20\xF8" "C > 19\xF8" "C", "20°C > 19°C"},
  };
  testing_support::TempDir dir;
  TankFiles files(dir, false, [&](data::PlotParams& p) {
    p.TITLE1 = cases[0].typed;
    p.TITLE2 = cases[1].typed;
    p.XLABEL = cases[2].typed;
    p.YLABEL = cases[3].typed;
    p.LABTXT[0] = cases[4].typed;
    p.LABTXT[1] = cases[5].typed;
    p.NOTE[0] = cases[6].typed;
    p.NOTE[1] = cases[7].typed;
    p.NOTE[2] = cases[8].typed;
  });
  app::PlotRequest r;
  r.data = files.data;
  r.params = files.params;
  r.out = dir.file("marks.svg");
  std::ostringstream fits;
  auto failure = app::run_plot_command(r, fits);
  ASSERT_FALSE(failure) << failure->message;

  auto lint = run_command("xmllint --noout " + testing_support::quoted(r.out));
  ASSERT_EQ(lint.status, 0) << lint.output.substr(0, 800);
  for (const Case& c : cases)
    EXPECT_EQ(texts_holding(r.out, c.shown), 1)
        << c.where << ": \"" << c.shown << "\" is not one <text> of the figure";
}

}  // namespace
