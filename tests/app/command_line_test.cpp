// Reading argv: every command form, the options of plot in any order, and each usage error.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

app::Command parse(std::vector<const char*> args) {
  args.insert(args.begin(), "miradox");
  return app::parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, Forms) {
  EXPECT_EQ(parse({}).form, app::Form::Interactive);
  EXPECT_EQ(parse({"--help"}).form, app::Form::Help);
  EXPECT_EQ(parse({"--version"}).form, app::Form::Version);
  app::Command script = parse({"--script", "keys.txt"});
  EXPECT_EQ(script.form, app::Form::Script);
  EXPECT_EQ(script.script, "keys.txt");
}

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

  app::Command plain = parse({"plot", "a.dat", "a.plt", "-o", "a.pdf"});
  ASSERT_EQ(plain.form, app::Form::Plot);
  EXPECT_EQ(plain.plot.dpi, 150);
  EXPECT_FALSE(plain.plot.portrait);
  EXPECT_FALSE(plain.plot.fits);
}

// True when `word` stands in `text` as a word of its own (so "-o" is not found in "--portrait").
bool names_word(const std::string& text, const std::string& word) {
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
  };
  const std::string usage(app::usage_text());
  for (const auto& [args, word] : cases) {
    EXPECT_NE(parse(args).form, app::Form::UsageError) << word;
    EXPECT_TRUE(names_word(usage, word)) << word;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, UsageErrors) {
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
  };
  for (const auto& args : cases) {
    app::Command c = parse(args);
    EXPECT_EQ(c.form, app::Form::UsageError) << args.back();
    EXPECT_FALSE(c.error.empty());
    EXPECT_EQ(c.error.find('\n'), std::string::npos);
  }
  EXPECT_EQ(parse({"plot", "a.dat", "a.plt", "-o", "a.png", "--dpi", "10"}).plot.dpi, 10);
  EXPECT_EQ(parse({"plot", "a.dat", "a.plt", "-o", "a.png", "--dpi", "2400"}).plot.dpi, 2400);
}

}  // namespace
