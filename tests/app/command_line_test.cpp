// Reading argv: every command form, the options of plot in any order, and each usage error.
#include "app/command_line.h"

#include <gtest/gtest.h>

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
