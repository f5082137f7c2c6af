// PostScript output: the prolog and every drawing line byte for byte (golden files), the
// set-up dialogue, the printer, and that Ghostscript reads every file written here.
#include <cmath>
#include <filesystem>
#include <limits>

#include "device/postscript.h"
#include "device_fixture.h"

using namespace device;
using testing_support::read_file;

namespace {

// A PostScript plot into `file`, answering the set-up questions with `orientation`.
struct PsPlot : DeviceFixture {
  PsPlot(const std::string& file, std::string_view orientation = "", std::string_view more_keys = "")
      : DeviceFixture(file + "<Enter>" + std::string(orientation) + "<Enter>" + std::string(more_keys)),
        path(file) {}
  // The default page and grid with a window of 0..10 by 0..100, as the setters leave it.
  void begin() {
    PLTBEG(lib, 2808, kLibraryLevel);
    lib.XMIN = 0.0f;
    lib.XMAX = 10.0f;
    lib.YMIN = 0.0f;
    lib.YMAX = 100.0f;
    PSSCAL(lib, 1);
  }
  std::string output() const { return read_file(path); }
  std::string path;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string pad100(std::string s) {
  s.resize(100, ' ');
  return s;
}

}  // namespace

TEST(PostScript, PrologForLandscapeAndPortrait) {
  testing_support::TempDir dir;
  for (bool portrait : {false, true}) {
    std::string name = portrait ? "prolog_portrait.ps" : "prolog_landscape.ps";
    PsPlot plot(dir.file(name), portrait ? "p" : "");
    PLTBEG(plot.lib, 2808, kLibraryLevel);
    EXPECT_EQ(plot.lib.IDEV, 28);
    EXPECT_EQ(plot.lib.ps.unit, 8);
    PLTEND(plot.lib);
    std::string out = plot.output();
    expect_golden(name, out);
    std::vector<std::string> lines = lines_of(out);
    ASSERT_GT(lines.size(), 7u);
    // The box is in the header, measured once the page is drawn; nothing drawn gives an
    // empty one at the paper's corner.
    EXPECT_EQ(lines[2], "%%BoundingBox: 0 0 0 0");
    EXPECT_EQ(lines[3], "%%HiResBoundingBox: 0.00 0.00 0.00 0.00");
    EXPECT_EQ(lines[7], portrait ? "45 317 translate .77 .77 scale" : "    576 36 translate 90 rotate");
    EXPECT_EQ(lines[lines.size() - 3], "% " + std::string(46, '-'));
    EXPECT_EQ(lines[lines.size() - 2], "showpage");
    EXPECT_EQ(lines.back(), "%%Trailer");
    EXPECT_EQ(ghostscript_problems(plot.path), "");
  }
}

TEST(PostScript, DrawingLinesOfASamplePlot) {
  testing_support::TempDir dir;
  PsPlot plot(dir.file("sample_plot.ps"));
  plot.begin();
  Library& lib = plot.lib;
  std::vector<float> xs = {0.0f, 2.5f, 5.0f, 7.5f, 10.0f};
  std::vector<float> ys = {0.0f, 40.0f, 55.5f, 70.0f, 100.0f};
  PLINE(lib, xs, ys, 5, 1, 1);      // plus signs and a solid line
  PLINE(lib, xs, ys, 3, 304, 0);    // short dashes; the colour is ignored
  text_mode(lib);                   // a message on the text screen in between
  PLTRES(lib);                      //   leaves the file as it is (no second set-up)
  PLINE(lib, xs, ys, 2, 304, 0);    // same style: no second setdash
  PLINE(lib, xs, ys, -2, -3, 205);  // solid, diamonds
  PLINE(lib, xs, ys, 2, 100, 0);    // background colour: invisible on paper, not written
  SYMBL(lib, 5.0f, 50.0f, 3);
  SYMBL(lib, 5.0f, 50.0f, 4);
  SYMBL(lib, 5.0f, 50.0f, 5);
  SYMBL(lib, 5.0f, 50.0f, 100);      // no shape: a plus
  PTEXT(lib, 0.5f, 1.05f, 2, 0.2f, 0.0f, 22, "Title", 5);
  PTEXT(lib, 1.0f, 90.0f, 1, 0.155f, 0.0f, 11, "f(x) = a\\b", 10);
  PTEXT(lib, -0.1f, 0.5f, 2, 0.155f, 90.0f, 33, "Y axis", 6);
  PTEXT(lib, 0.5f, 0.5f, 4, 0.0f, 0.0f, 12, "page centre", 11);  // height 0: 0.11
  PTEXT(lib, 8.0f, 12.0f, 3, 0.155f, 0.0f, 21, "page units", 10);
  PTEXT(lib, 100.0f, 100.0f, 5, 0.155f, 0.0f, 11, "pixels", 6);  // no meaning on paper
  PNUM(lib, 5.0f, 0.0f, 1, -1.0f, 0.0f, 23, 12.5f, 3);
  PLTEND(lib);
  std::string out = plot.output();
  expect_golden("sample_plot.ps", out);
  EXPECT_EQ(ghostscript_problems(plot.path), "");

  std::vector<std::string> lines = lines_of(out);
  EXPECT_TRUE(has_line(lines, "/Symsiz   1.00 def")) << "first marker of the run";
  EXPECT_TRUE(has_line(lines, " 206.5  127.1 moveto Plus-sign"));
  EXPECT_TRUE(has_line(lines, "[9999   ] 0 setdash"));
  EXPECT_TRUE(has_line(lines, "[8 2    ] 0 setdash"));
  EXPECT_TRUE(has_line(lines, " 206.5  127.1 moveto Diamond  "));
  EXPECT_TRUE(has_line(lines, "newpath  206.5  127.1 moveto"));
  EXPECT_TRUE(has_line(lines, " 513.5  444.7 lineto"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[8 2    ] 0 setdash"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "stroke"), 4);
  EXPECT_TRUE(has_line(lines, " (f\\(x\\) = a\\\\b)"));
  EXPECT_TRUE(has_line(lines, pad100("pop 0")) && has_line(lines, pad100(" 0")));
  EXPECT_TRUE(has_line(lines, pad100("-2 div")) && has_line(lines, pad100("   -9.50")));
  EXPECT_TRUE(has_line(lines, pad100("neg")) && has_line(lines, pad100("  -14.00")));
  EXPECT_TRUE(has_line(lines, " 90.0 rotate") && has_line(lines, "-90.0 rotate"));
  EXPECT_TRUE(has_line(lines, "/Times-Roman findfont  19 scalefont setfont"));
  EXPECT_TRUE(has_line(lines, "/Times-Roman findfont  10 scalefont setfont"));
  EXPECT_FALSE(has_line(lines, " (pixels)"));
  EXPECT_TRUE(has_line(lines, " (12.5)"));
}

TEST(PostScript, EdgeCodesOfMarkersAndLines) {
  // Markers read the last two digits of the number without its sign; lines draw styles
  // outside 1..5 solid, and nothing for 0 after the colour (200).
  struct Case {
    int32_t LTYP, ISYM;
    const char* marker;  // the procedure at the point, or "" for none
    const char* dash;    // the setdash line, or "" for no line
  } cases[] = {
      {0, -3, "X-sign   ", ""},           {0, -103, "X-sign   ", ""},
      {0, 200, "Plus-sign", ""},           {0, 7, "Plus-sign", ""},
      {0, 1205, "Diamond  ", ""},          {7, 0, "", "[9999   ] 0 setdash"},
      {200, 0, "", ""},                    {-3, 0, "", "[9999   ] 0 setdash"},
      {502, 0, "", "[1 1    ] 0 setdash"},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    PsPlot plot(dir.file("codes.ps"), "", "Y<Enter>");
    plot.begin();
    std::vector<float> xs = {0.0f, 10.0f}, ys = {0.0f, 100.0f};
    PLINE(plot.lib, xs, ys, 2, c.LTYP, c.ISYM);
    PLTEND(plot.lib);
    std::vector<std::string> lines = lines_of(plot.output());
    std::string at = " 206.5  127.1 moveto " + std::string(c.marker);
    EXPECT_EQ(has_line(lines, at), *c.marker != 0) << c.LTYP << " " << c.ISYM;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "stroke"), *c.dash ? 1 : 0) << c.LTYP;
    if (*c.dash) {
      EXPECT_TRUE(has_line(lines, c.dash)) << c.LTYP;
    }
  }
}

TEST(PostScript, SymbolSizeLineOnlyWhenItChangesWithinARun) {
  testing_support::TempDir dir;
  std::vector<std::string> first, second;
  Library lib;  // one run: the library record outlives both plots
  for (int plot_no = 0; plot_no < 2; ++plot_no) {
    std::string path = dir.file("plot" + std::to_string(plot_no) + ".ps");
    PsPlot plot(path);
    plot.lib.ps.symbol_size = lib.ps.symbol_size;
    plot.lib.ps.armed = lib.ps.armed;
    plot.begin();
    SYMBL(plot.lib, 1.0f, 1.0f, 2);
    if (plot_no == 1) {
      plot.lib.SYMFAC = 1.5f;
      SYMBL(plot.lib, 1.0f, 1.0f, 2);
    }
    PLTEND(plot.lib);
    lib.ps.symbol_size = plot.lib.ps.symbol_size;
    lib.ps.armed = plot.lib.ps.armed;
    (plot_no == 0 ? first : second) = lines_of(plot.output());
    EXPECT_EQ(ghostscript_problems(path), "");
  }
  EXPECT_EQ(std::count(first.begin(), first.end(), "/Symsiz   1.00 def"), 1);
  EXPECT_EQ(std::count(second.begin(), second.end(), "/Symsiz   1.00 def"), 0);
  EXPECT_EQ(std::count(second.begin(), second.end(), "/Symsiz   1.50 def"), 1);
}

TEST(PostScript, ScaleIsArmedByTheFirstWindowSetting) {
  Library lib;
  lib.XMIN = 0.0f;
  lib.XMAX = 10.0f;
  PSSCAL(lib, 0);  // a page or grid change before any window: nothing
  EXPECT_EQ(lib.ps.SX, 0.0f);
  EXPECT_EQ(lib.ps.X0, 0.0f);
  PSSCAL(lib, 1);
  EXPECT_FLOAT_EQ(lib.ps.X0, 6.73f * 720.0f / 23.46f);
  EXPECT_FLOAT_EQ(lib.ps.SX, 10.0f * 720.0f / 23.46f / 10.0f);
  EXPECT_FLOAT_EQ(lib.ps.Y0, 4.0f * 540.0f / 17.0f);
  lib.GXL = 0.0f;
  PSSCAL(lib, 0);  // armed now: recomputed
  EXPECT_EQ(lib.ps.X0, 0.0f);
  EXPECT_FLOAT_EQ(PSXPT(lib, 5.0f), 5.0f * lib.ps.SX);
}

TEST(PostScript, FarAndNonFinitePointsKeepTheFileValid) {
  testing_support::TempDir dir;
  PsPlot plot(dir.file("far.ps"));
  plot.begin();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> xs = {1.0f, 2.0f, nan, 4.0f, 1.0e6f, 3.0e37f, 6.0f};
  std::vector<float> ys = {10.0f, 20.0f, 30.0f, inf, -1.0e6f, 50.0f, 60.0f};
  PLINE(plot.lib, xs, ys, 7, 2, 4);
  PTEXT(plot.lib, nan, 1.0f, 1, 0.2f, 0.0f, 11, "lost", 4);
  PTEXT(plot.lib, 1.0f, 1.0f, 1, 0.2f, nan, 11, "lost", 4);
  PTEXT(plot.lib, 1.0e6f, 1.0f, 1, 0.2f, 0.0f, 11, "far", 3);
  PTEXT(plot.lib, 1.0f, 1.0f, 1, 0.0101f, 0.0f, 11, "tiny", 4);  // 0 points would fail
  PLTEND(plot.lib);
  std::string out = plot.output();
  EXPECT_EQ(out.find('*', out.find("%%BoundingBox")), std::string::npos) << "no asterisk fields";
  for (const char* bad : {"nan", "NaN", "inf", "Inf"}) EXPECT_EQ(out.find(bad), std::string::npos) << bad;
  std::vector<std::string> lines = lines_of(out);
  // (1, 10) to (2, 20); a gap; the far point alone; its neighbour beyond the float
  // range is another gap; (6, 60) starts afresh.
  const std::vector<std::string> line_part = {"[1 1    ] 0 setdash",
                                              "newpath  237.2  158.8 moveto",
                                              " 267.9  190.6 lineto",
                                              "30690746.0 -3176343.8 moveto",
                                              " 390.7  317.6 moveto",
                                              "stroke"};
  auto at = std::find(lines.begin(), lines.end(), line_part[0]);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 6), line_part);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("moveto Box") != std::string::npos; }),
            4);
  EXPECT_TRUE(has_line(lines, "/Times-Roman findfont   1 scalefont setfont"));
  EXPECT_FALSE(has_line(lines, " (lost)"));
  EXPECT_TRUE(has_line(lines, " (far)"));
  EXPECT_EQ(ghostscript_problems(plot.path), "");
}

TEST(PostScript, ExistingFileIsOverwrittenOnlyWhenTheUserAgrees) {
  testing_support::TempDir dir;
  std::string kept = dir.file("kept.ps"), other = dir.file("other.ps");
  testing_support::write_file(kept, "precious");
  {
    DeviceFixture f(kept + "<Enter>{screen}N" + other + "<Enter><Enter>");
    PLTBEG(f.lib, 2801, kLibraryLevel);
    PLTEND(f.lib);
    EXPECT_NE(f.display.out.str().find(" File already exists - overwrite it (Y/N)?:"), std::string::npos);
  }
  EXPECT_EQ(read_file(kept), "precious");
  EXPECT_EQ(read_file(other).substr(0, 23), "%!PS-Adobe-2.0 EPSF-1.2");
  {
    DeviceFixture f(kept + "<Enter>y<Enter>");
    PLTBEG(f.lib, 2801, kLibraryLevel);
    PLTEND(f.lib);
  }
  EXPECT_EQ(read_file(kept), read_file(other));
  EXPECT_EQ(ghostscript_problems(kept), "");
}

TEST(PostScript, AFileThatCannotBeOpenedIsAskedForAgain) {
  testing_support::TempDir dir;
  std::string good = dir.file("good.ps");
  DeviceFixture f(dir.file("missing/dir/x.ps") + "<Enter>{screen}x" + good + "<Enter><Enter>");
  PLTBEG(f.lib, 2808, kLibraryLevel);
  PLTEND(f.lib);
  EXPECT_NE(f.display.out.str().find(" ***** ERROR - Cannot open"), std::string::npos);
  EXPECT_EQ(ghostscript_problems(good), "");
}

TEST(PostScript, Lpt1GoesToThePrinter) {
  testing_support::TempDir dir;
  std::string spooled = dir.file("spooled.ps");
  DeviceFixture f("lpt1<Enter><Enter>");
  f.lib.io.lpt1 = "|cat > '" + spooled + "'";
  PLTBEG(f.lib, 2808, kLibraryLevel);
  PLTEND(f.lib);
  expect_golden("prolog_landscape.ps", read_file(spooled));
  EXPECT_EQ(ghostscript_problems(spooled), "");
}

TEST(PostScript, PrinterNotReadyRepeatsTheCheckUntilItIs) {
  testing_support::TempDir dir;
  std::string target = dir.file("queue/out.ps");  // its directory is not there yet
  // At the pause the user fixes the "printer" with a command, then answers landscape.
  DeviceFixture f("LPT1<Enter>mkdir " + dir.file("queue") + "<Enter><Enter>");
  f.lib.io.lpt1 = target;
  PLTBEG(f.lib, 2808, kLibraryLevel);
  PLTEND(f.lib);
  EXPECT_NE(f.screen_text().find(" ***** CHECK PRINTER..."), std::string::npos);
  expect_golden("prolog_landscape.ps", read_file(target));
  EXPECT_EQ(ghostscript_problems(target), "");
}

TEST(PostScript, FailedOutputIsReportedAtTheEnd) {
  DeviceFixture f("LPT1<Enter><Enter>x");
  f.lib.io.lpt1 = "|exit 3";
  PLTBEG(f.lib, 2808, kLibraryLevel);
  PLTEND(f.lib);
  EXPECT_NE(f.screen_text().find(" ***** ERROR - PostScript output to LPT1 failed"), std::string::npos);
  EXPECT_TRUE(f.display.frontend.finished()) << "the message waits for a key";
}

// The string as the interpreter takes it from the file: the lines from " (" to the line
// ending in ")", each continued line's closing backslash left out.
std::vector<std::string> label_strings(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(" (", 0) != 0) continue;
    std::string literal = lines[i].substr(1);
    while (literal.back() == '\\' && i + 1 < lines.size()) {
      literal.pop_back();
      literal += lines[++i];
    }
    found.push_back(literal);
  }
  return found;
}

// A label of any length is drawn whole, and nothing stops the plot: a string whose
// escaped form passes the 100-character line goes on over continued lines, none longer
// than 100 characters and never split inside an escape. Control bytes print as "?".
// Ghostscript's text output shows what it drew.
TEST(PostScript, LabelsOfAnyLengthAndContentAreDrawnWhole) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {std::string(49, '('), std::string(49, '(')},  // 98 escaped: one line of 100
      {std::string(50, '('), std::string(50, '(')},  // one more: continued
      {std::string(70, ')') + "x", std::string(70, ')') + "x"},
      {"A\x1b" "E\x1b%0AB\x7f\x03", "A?E?%0AB??"},
      {std::string(99, ')'), std::string(99, ')')},  // the longest label, all escaped
      {std::string(99, 'W'), std::string(99, 'W')},
  };
  testing_support::TempDir dir;
  PsPlot plot(dir.file("long.ps"));
  plot.begin();
  float y = 10.0f;
  for (const Case& c : cases) {
    PTEXT(plot.lib, 0.5f, y, 1, 0.03f, 0.0f, 11, c.text, static_cast<int32_t>(c.text.size()));
    y += 15.0f;
  }
  PLTEND(plot.lib);
  EXPECT_TRUE(plot.display.frontend.finished()) << "no message waited for a key";
  const std::vector<std::string> lines = lines_of(plot.output());
  for (const std::string& line : lines) EXPECT_LE(line.size(), 100u) << line;
  for (char b : plot.output())
    EXPECT_FALSE((static_cast<uint8_t>(b) < 0x20 && b != '\r' && b != '\n') || b == 0x7f);
  const std::vector<std::string> strings = label_strings(lines);
  ASSERT_EQ(strings.size(), std::size(cases));
  for (size_t i = 0; i < strings.size(); ++i) {
    std::string literal = "(";
    for (char ch : cases[i].shown) {
      if (ch == '(' || ch == ')') literal += '\\';
      literal += ch;
    }
    EXPECT_EQ(strings[i], literal + ")") << cases[i].shown;
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "rmoveto show"), static_cast<long>(std::size(cases)));
  EXPECT_EQ(ghostscript_problems(plot.path), "");
  const std::string drawn = ghostscript_text(plot.path);
  for (const Case& c : cases) EXPECT_NE(drawn.find(c.shown), std::string::npos) << c.shown << " in\n" << drawn;
}

TEST(PostScript, SetUpRefusesACodeThatIsNotPostScript) {
  DeviceFixture f("<Enter>");  // the standard pause
  int32_t idev = 27;
  PSSET(f.lib, idev);
  EXPECT_EQ(idev, 27);
  EXPECT_FALSE(f.lib.ps.out);
  EXPECT_NE(f.screen_text().find("***** ERROR - IDEV .ne. 28xx in PSSET, =          27"),
            std::string::npos);
}
