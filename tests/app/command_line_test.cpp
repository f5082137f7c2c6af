// Reading argv: every command form, the options of plot in any order, and each usage error.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Puts the program name in front as argv[0], so the cases list only the user's words.
app::Command parse(std::vector<const char*> args) {
  args.insert(args.begin(), "miradox");
  return app::parse_command_line(static_cast<int>(args.size()), args.data());
}

// With no words at all the command is interactive.
TEST(CommandLine, Forms) {
  EXPECT_EQ(parse({}).form, app::Form::Interactive);
  EXPECT_EQ(parse({"--help"}).form, app::Form::Help);
  EXPECT_EQ(parse({"--version"}).form, app::Form::Version);
  app::Command script = parse({"--script", "keys.txt"});
  EXPECT_EQ(script.form, app::Form::Script);
  EXPECT_EQ(script.script, "keys.txt");
}

// Options and file names may be mixed. The first file name is the data file and the second is the
// parameter file.
TEST(CommandLine, PlotOptionsInAnyOrder) {
  app::Command c = parse({"plot", "--fits", "-o", "fig.png", "run7.dat", "--dpi", "300", "run7.plt",
                          "--portrait"});
  ASSERT_EQ(c.form, app::Form::Plot) << c.error;
  EXPECT_EQ(c.plot.data, "run7.dat");
  EXPECT_EQ(c.plot.params, "run7.plt");
  EXPECT_EQ(c.plot.out, "fig.png");
  EXPECT_EQ(c.plot.dpi, 300);
  EXPECT_TRUE(c.plot.portrait);
  EXPECT_TRUE(c.plot.fits);

  // The defaults: 150 dpi, landscape, no fits.
  app::Command plain = parse({"plot", "a.dat", "a.plt", "-o", "a.pdf"});
  ASSERT_EQ(plain.form, app::Form::Plot);
  EXPECT_EQ(plain.plot.dpi, 150);
  EXPECT_FALSE(plain.plot.portrait);
  EXPECT_FALSE(plain.plot.fits);
}

// True when `word` stands in `text` as a word of its own (so "-o" is not found in "--portrait").
bool names_word(const std::string& text, const std::string& word) {
  // A match counts only if it follows the start, a blank or '[' and precedes a blank, ',', ']' or
  // the end. The search then moves on one character, so a later standalone occurrence is still
  // found. In "--output", "-o" at index 1 follows '-' and is rejected.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const char before = at == 0 ? ' ' : text[at - 1];
    const char after = at + word.size() < text.size() ? text[at + word.size()] : '\n';
    if (std::string_view(" [").find(before) != std::string_view::npos &&
        std::string_view(" ,]\n").find(after) != std::string_view::npos)
      return true;
  }
  return false;
}

// Each word the parser takes is one that --help shows: the usage cannot fall behind.
TEST(CommandLine, UsageNamesEveryOptionTheParserTakes) {
  // Each case pairs a command line that must parse with the option word the usage text must show.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"-h"}, "-h"},
      {{"--help"}, "--help"},
      {{"--version"}, "--version"},
      {{"--script", "k"}, "--script"},
      {{"plot", "a", "b", "-o", "c.pdf"}, "-o"},
      {{"plot", "a", "b", "--output", "c.pdf"}, "--output"},
      {{"plot", "a", "b", "-o", "c.png", "--dpi", "300"}, "--dpi"},
      {{"plot", "a", "b", "-o", "c.ps", "--portrait"}, "--portrait"},
      {{"plot", "a", "b", "-o", "c.pdf", "--fits"}, "--fits"},
      {{"plot", "a", "b", "-o", "c.pdf", "--size", "page"}, "--size"},
      {{"plot", "a", "b", "-o", "c.pdf", "--line-width", "2"}, "--line-width"},
      {{"plot", "a", "b", "-o", "c.pdf", "--colours", "screen"}, "--colours"},
      {{"plot", "a", "b", "-o", "c.pdf", "--auto-limits"}, "--auto-limits"},
  };
  const std::string usage(app::usage_text());
  for (const auto& [args, word] : cases) {
    EXPECT_NE(parse(args).form, app::Form::UsageError) << word;
    EXPECT_TRUE(names_word(usage, word)) << word;
  }
  // The usage text must end with a line end.
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, UsageErrors) {
  // Each of these must be a usage error; the trailing comments say which rule is broken.
  const std::vector<std::vector<const char*>> cases = {
      {"--bogus"},
      {"render"},
      {"--script"},
      {"--script", "a", "b"},
      {"plot", "a.dat", "a.plt"},                           // no -o
      {"plot", "a.dat", "-o", "a.pdf"},                     // one file
      {"plot", "a.dat", "b.plt", "c", "-o", "a.pdf"},       // three files
      {"plot", "a.dat", "a.plt", "-o"},                     // -o without a name
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--dpi", "9"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--dpi", "2401"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--dpi", "72x"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--colour"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--size"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--size", "16cm"},            // one side
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--size", "16,12"},           // no unit
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--size", "0.99cm,5cm"},      // below 1 cm
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--size", "5cm,100.1cm"},     // above 1 m
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--size", "5cm,nancm"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--line-width", "0"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--line-width", "10.5"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--colours", "grey"},
      {"plot", "a.dat", "a.plt", "-o", "a.png", "--colours"},
  };
  // The error message must be one non-empty line.
  for (const auto& args : cases) {
    app::Command c = parse(args);
    EXPECT_EQ(c.form, app::Form::UsageError) << args.back();
    EXPECT_FALSE(c.error.empty());
    EXPECT_EQ(c.error.find('\n'), std::string::npos);
  }
  // 9 and 2401 fail but 10 and 2400 pass, so both ends of the dpi range are inclusive.
  EXPECT_EQ(parse({"plot", "a.dat", "a.plt", "-o", "a.png", "--dpi", "10"}).plot.dpi, 10);
  EXPECT_EQ(parse({"plot", "a.dat", "a.plt", "-o", "a.png", "--dpi", "2400"}).plot.dpi, 2400);
}

// Sizes as a user writes them, in points; the default is 16 cm x 12 cm.
TEST(CommandLine, FigureSizesLineWidthsAndColours) {
  // Points per centimetre, at 72 points to the inch: about 28.35.
  const double cm = 72 / 2.54;
  struct Case {
    const char* text;
    double width, height;
  };
  // "6in,4in" is 6·72 = 432 by 4·72 = 288, and "0.5in,2.54cm" is 36 by 72. Units ignore case, and
  // blanks around each side are allowed. "page" is read as 0 by 0.
  const Case cases[] = {
      {"16cm,10cm", 16 * cm, 10 * cm},
      {"6in,4in", 432, 288},
      {"160mm,120mm", 16 * cm, 12 * cm},
      {"450pt,340pt", 450, 340},
      {" 8CM , 6cm ", 8 * cm, 6 * cm},
      {"1cm,100cm", 1 * cm, 100 * cm},  // the smallest and largest sides
      {"0.5in,2.54cm", 36, 72},
      {"page", 0, 0},
  };
  for (const Case& c : cases) {
    app::Command r = parse({"plot", "a.dat", "a.plt", "-o", "a.pdf", "--size", c.text});
    ASSERT_EQ(r.form, app::Form::Plot) << c.text << ": " << r.error;
    EXPECT_NEAR(r.plot.width, c.width, 1e-6) << c.text;
    EXPECT_NEAR(r.plot.height, c.height, 1e-6) << c.text;
  }
  // With no options: 16 cm by 12 cm, line width 1, paper colours and no automatic limits.
  app::Command plain = parse({"plot", "a.dat", "a.plt", "-o", "a.pdf"});
  EXPECT_NEAR(plain.plot.width, 16 * cm, 1e-6);
  EXPECT_NEAR(plain.plot.height, 12 * cm, 1e-6);
  EXPECT_EQ(plain.plot.line_width, 1.0f);
  EXPECT_TRUE(plain.plot.paper_colours);
  EXPECT_FALSE(plain.plot.auto_limits);
  // "--colours screen" turns paper colours off.
  app::Command set = parse({"plot", "a.dat", "a.plt", "-o", "a.pdf", "--line-width", "0.5",
                            "--colours", "screen", "--auto-limits"});
  ASSERT_EQ(set.form, app::Form::Plot) << set.error;
  EXPECT_EQ(set.plot.line_width, 0.5f);
  EXPECT_FALSE(set.plot.paper_colours);
  EXPECT_TRUE(set.plot.auto_limits);
}

}  // namespace
