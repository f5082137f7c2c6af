// HP-GL drawing commands byte for byte: scaling, line types and colours through the pen
// map, the two marker kinds (user-defined characters, LaserJet relative moves), text
// placement and direction, velocity, file records and the end of a plot.
//
// The stream's window is 0..10 by 0..100 on the default page (0..23.46 by 0..17.0) and
// grid box (6.73..16.73 by 4..14), so HPSC = 32000 / 23.46 and, in user units, X = 0 is
// 9180, X = 5 is 16000, X = 10 is 22820, Y = 0 is 5456, Y = 50 is 12276, Y = 100 is 19096.
#include <cmath>
#include <limits>

#include "hpgl_fixture.h"

using namespace device;
using Lines = std::vector<std::string>;

namespace {

// The diagonal runs from corner to corner of the 0..10 by 0..100 window, so its two points map to
// 9180, 5456 and 22820, 19096 in plotter units.
const std::vector<float> kDiagonalX = {0.0f, 10.0f}, kDiagonalY = {0.0f, 100.0f};

// Builds the five records one unbroken polyline produces: pen select with the pen-up move to its
// start, the line type with pen down, "PA", the remaining point coordinates, and the closing ";".
Lines line_of(const std::string& pen_and_start, const std::string& type, const std::string& rest) {
  return {pen_and_start, type, "PA", rest, ";"};
}

}  // namespace

TEST(HpglScale, DefaultPageGivesTheClassicScalingCommand) {
  HpglStream s;
  // The largest page coordinate is 23.46, so 32000 plotter units span the page width and the
  // height becomes 17.0 x 32000 / 23.46 = 23188.
  EXPECT_FLOAT_EQ(s.lib.hp.HPSC, 32000.0f / 23.46f);
  EXPECT_EQ(scaling_command(s.lib), "SC,      0.,  32000.,      0.,  23188.;");
  // A new page extent: HPSC from its largest coordinate, sent at once.
  s.lib.PXL = s.lib.PYB = -1.5f;
  s.lib.PXR = s.lib.PYT = 11.5f;
  plotter_page_changed(s.lib);
  // Only the SC record appears, so the scaling_command call above returned its text without
  // writing it to the stream.
  EXPECT_EQ(s.lines(), Lines{"SC,  -4174.,  32000.,  -4174.,  32000.;"});
}

TEST(HpglLine, LineTypesAndColours) {
  const std::string start = "PU;PA   9180.,   5456.;", end = "  22820.,  19096.,";
  struct Case {
    const char* name;
    int32_t LTYP;
    Lines expected;
  } cases[] = {
      {"solid in the default colour", 1, line_of("SP1;" + start, "LT;PD;", end)},
      {"dotted", 2, line_of("SP1;" + start, "LT3,1;PD;", end)},
      {"6 folds to parameter string 1", 6, line_of("SP1;" + start, "LT-1 ;PD;", end)},
      {"100 is string 5 in the default colour", 100, line_of("SP1;" + start, "LT6  ;PD;", end)},
      {"304 is short dashes in colour 3", 304, line_of("SP3;" + start, "LT5  ;PD;", end)},
      {"-3 is solid in colour 3", -3, line_of("SP3;" + start, "LT;PD;", end)},
      {"200 draws no line", 200, {}},
      {"0 draws no line", 0, {}},
  };
  // A fresh stream for each case, so the pen and line type of one case cannot carry into the next.
  for (const Case& c : cases) {
    HpglStream s;
    PLINE(s.lib, kDiagonalX, kDiagonalY, 2, c.LTYP, 0);
    EXPECT_EQ(s.lines(), c.expected) << c.name;
  }
}

// The expected pen is the map entry mod 8, plus 1. Entry -1 must fold to 8, not to 0, since SP0
// puts the pen away.
TEST(HpglLine, PensComeFromThePenMapFoldedIntoEightPens) {
  struct Case {
    int32_t LTYP, entry, pen_in_map;
    const char* pen;
  } cases[] = {
      {1, 1, 9, "SP2;"},       // 9 mod 8 + 1
      {1, 1, 0, "SP1;"},       // 0 mod 8 + 1
      {1, 1, -1, "SP8;"},      // folded without going negative (never "SP0;")
      {2001, 15, 15, "SP8;"},  // colour 20 is held to 15; pen 15 folds to 8
      {701, 7, 7, "SP7;"},
  };
  for (const Case& c : cases) {
    HpglStream s;
    // The map is set before plotting because PLINE reads the pen for the line's colour entry at
    // the moment it draws.
    s.lib.IPMAP(static_cast<size_t>(c.entry)) = c.pen_in_map;
    PLINE(s.lib, kDiagonalX, kDiagonalY, 2, c.LTYP, 0);
    ASSERT_FALSE(s.lines().empty());
    EXPECT_EQ(s.lines()[0].substr(0, 4), c.pen) << "LTYP " << c.LTYP << " map " << c.pen_in_map;
  }
}

TEST(HpglLine, PlotterMarkersAreUserDefinedCharactersInsideTheWindow) {
  // SR is the marker character size at SYMFAC 1. The move is the point 5, 50 in plotter units,
  // from the mapping in the opening comment.
  const std::string size = "SR   0.750,   1.500;", at = "PA   16000.,  12276.;";
  const std::string plus = "CP -.333,-.25;UC -100,0,4, 100,4,0, -100,-2,4, 100,0,-8;";
  // The trailing blanks belong to the expected record, so the padding of the shorter marker
  // definitions is checked byte for byte.
  const std::string triangle = "CP -.333,-.25;UC 100,2,8,2,-8,-4,0;                     ";
  const std::string cross = "CP -.333,-.25;UC 100,4,8, -100,-4,0, 100,4,-8;          ";
  const std::string diamond = "CP -.333,-.25;UC -100,2,0, 100,2,4,-2,4,-2,-4,2,-4;     ";
  struct Case {
    const char* name;
    int32_t ISYM;
    float x;
    Lines expected;
  } cases[] = {
      {"plus", 1, 5.0f, {"SP1;PU;" + size, at, plus}},
      {"7 is a triangle (7 mod 5)", 7, 5.0f, {"SP1;PU;" + size, at, triangle}},
      {"100 is a diamond in the default colour", 100, 5.0f, {"SP1;PU;" + size, at, diamond}},
      {"1205 is a diamond in colour 12 (pen 5)", 1205, 5.0f, {"SP5;PU;" + size, at, diamond}},
      {"-3 is an X in the default colour", -3, 5.0f, {"SP1;PU;" + size, at, cross}},
      {"200 draws no marker", 200, 5.0f, {}},
      {"outside the window: no marker", 1, 10.5f, {"SP1;PU;" + size}},
  };
  // The outside-window case still sends the pen and size record but no move or marker. The window
  // check therefore comes after the size is set.
  for (const Case& c : cases) {
    HpglStream s;
    SYMBL(s.lib, c.x, 50.0f, c.ISYM);
    EXPECT_EQ(s.lines(), c.expected) << c.name;
  }
}

TEST(HpglLine, MarkersComeBeforeTheLineAndAOnePointLineHasOnlyMarkers) {
  HpglStream s;
  // SYMFAC 2 doubles the character size to SR 1.500, 3.000.
  s.lib.SYMFAC = 2.0f;
  PLINE(s.lib, kDiagonalX, kDiagonalY, 2, 1, 4);
  Lines l = s.lines();
  // Ten records: size, then a move and a marker at each of the two points, then the five records
  // of the line. Index 5 is where the line starts again with its own pen select.
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], "SP1;PU;SR   1.500,   3.000;");
  EXPECT_EQ(l[1], "PA    9180.,   5456.;");
  EXPECT_EQ(l[3], "PA   22820.,  19096.;");
  EXPECT_EQ(l[5], "SP1;PU;PA   9180.,   5456.;");

  HpglStream one;
  std::vector<float> x = {5.0f}, y = {50.0f};
  // With a single point there is no segment to draw, so only the size, the move and the marker
  // remain.
  PLINE(one.lib, x, y, 1, 1, 1);
  EXPECT_EQ(one.lines().size(), 3u) << "size, move, marker; no line";
}

TEST(HpglLine, APointThatIsNotFiniteBreaksTheLine) {
  HpglStream s;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> x = {0.0f, 5.0f, nan, 10.0f, 10.0f}, y = {0.0f, 50.0f, 50.0f, 100.0f, 0.0f};
  // The NaN ends the first piece at 5, 50. The next piece restarts with pen up at the following
  // finite point, 10, 100, and runs on to 10, 0.
  PLINE(s.lib, x, y, 5, 1, 0);
  Lines expected = line_of("SP1;PU;PA   9180.,   5456.;", "LT;PD;", "  16000.,  12276.,");
  Lines second = line_of("SP1;PU;PA  22820.,  19096.;", "LT;PD;", "  22820.,   5456.,");
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(s.lines(), expected);
  // No record may contain an asterisk, so the non-finite coordinate must never reach a number
  // field.
  for (const std::string& l : s.lines()) EXPECT_EQ(l.find('*'), std::string::npos) << l;
}

TEST(HpglLine, LaserJetMarkersAreRelativeMovesAtEveryPoint) {
  HpglStream s(/*laserjet=*/true);
  // DX = 13640 user units x 0.002, DY = 13640 x 0.0033; the plus is (-3,0) then
  // (6,0), (-3,0), (0,3), (0,-6) in those units.
  std::vector<float> x = {5.0f, 11.0f}, y = {50.0f, 50.0f};
  // Line type 0 draws no line. The LaserJet plus is sent with relative PR and PD moves, and the
  // record closes with PA to return to absolute coordinates.
  PLINE(s.lib, x, y, 2, 0, 1);
  EXPECT_EQ(s.lines(),
            (Lines{"SP1;LT;",
                   "PA,PU   16000.,  12276.;PR     -82.,      0.;PD    164.,      0.,    -82.,"
                   "      0.,      0.,    135.,      0.,   -270.;PA;",
                   "PA,PU   24184.,  12276.;PR     -82.,      0.;PD    164.,      0.,    -82.,"
                   "      0.,      0.,    135.,      0.,   -270.;PA;"}))
      << "the point outside the window is drawn too";

  HpglStream big(/*laserjet=*/true);
  big.lib.SYMFAC = 2.0f;
  SYMBL(big.lib, 5.0f, 50.0f, 1);
  // With SYMFAC 2 the plus spans 6 x 0.004 = 0.024 of the window's 13640 units.
  EXPECT_NE(big.lines()[1].find(";PD    327.,"), std::string::npos) << big.lines()[1];
}

TEST(HpglText, PositionSizeDirectionJustification) {
  struct Case {
    const char* name;
    float x, y;
    int32_t mode;
    float angle;
    int32_t just;
    std::string text;
    Lines expected;
  } cases[] = {
      {"centred in the window", 0.5f, 0.5f, 2, 0.0f, 22, "AB",
       {"SP2;PU  16000.,  12276.;SR   0.750,   1.500;", "DI   1.000,   0.000;",
        "CP  -1.000,  -0.250;", "LBAB\x03;"}},
      {"90 degrees runs upwards", 5.0f, 50.0f, 1, 90.0f, 11, "AB",
       {"SP2;PU  16000.,  12276.;SR   0.750,   1.500;", "DI   0.000,   1.000;",
        "CP   0.000,   0.000;", "LBAB\x03;"}},
      {"45 degrees is drawn level", 5.0f, 50.0f, 1, 45.0f, 33, "ABCD",
       {"SP2;PU  16000.,  12276.;SR   0.750,   1.500;", "DI   1.000,   0.000;",
        "CP  -4.000,  -0.500;", "LBABCD\x03;"}},
      {"page units", 6.73f, 4.0f, 3, 0.0f, 13, "A",
       {"SP2;PU   9180.,   5456.;SR   0.750,   1.500;", "DI   1.000,   0.000;",
        "CP   0.000,  -0.500;", "LBA\x03;"}},
      {"page fractions", 0.5f, 0.5f, 4, 0.0f, 21, "AB",
       {"SP2;PU  16000.,  11594.;SR   0.750,   1.500;", "DI   1.000,   0.000;",
        "CP  -1.000,   0.000;", "LBAB\x03;"}},
      {"a backslash is text; an end-of-text is a question mark", 5.0f, 50.0f, 1, 0.0f, 11,
       "A\\B\x03" "C",
       {"SP2;PU  16000.,  12276.;SR   0.750,   1.500;", "DI   1.000,   0.000;",
        "CP   0.000,   0.000;", "LBA\\B?C\x03;"}},
      {"pixels mean nothing to a plotter", 5.0f, 50.0f, 5, 0.0f, 11, "AB", {}},
  };
  // Text modes as these cases trace them: 1 is user units, 2 window fractions, 3 page units, 4
  // page fractions, and 5 (pixels) sends nothing.
  for (const Case& c : cases) {
    HpglStream s;
    TextSpec t;
    t.x = c.x;
    t.y = c.y;
    t.mode = c.mode;
    t.height = 0.125f;
    t.angle = c.angle;
    // The tens digit of just places the label horizontally and the units digit vertically. For
    // "AB" with 22, CP moves back half the two characters (-1.0) and down a quarter line (-0.25).
    // For 33 with "ABCD" it moves -4.0 and -0.5.
    t.just = c.just;
    t.text = c.text;
    t.colour = 2;
    // Each label ends with ETX and ";". An ETX inside the text would close the label early, so it
    // arrives as "?".
    HPTEXT(s.lib, t);
    EXPECT_EQ(s.lines(), c.expected) << c.name;
  }
}

// A label's control bytes never reach the stream: inside a plotter file an escape would
// be a command to the printer that the LaserJet's PCL wraps around the HP-GL, an
// end-of-text would end the label early. Every one of them prints as "?", the printable
// bytes around them as they are, on the pen plotter and the LaserJet alike.
TEST(HpglText, ControlBytesInALabelPrintAsQuestionMarks) {
  struct Case {
    std::string text, label;
  } cases[] = {
      {"A\x1b" "E\x1b%0AB", "LBA?E?%0AB\x03;"},  // a printer reset and a switch to HP-GL/2
      {std::string("\0\x01\x1f\x7f", 4), "LB????\x03;"},  // the first and last of each range
      {" ~\x80", "LB ~C\x03;"},  // the printable edges stay; 128 is its look-alike
      {"\r\n;LB", "LB??;LB\x03;"},
  };
  // The same rule is checked for both plotter kinds, since the LaserJet's PCL wrapper is where a
  // stray escape would act.
  for (bool laserjet : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.label);
      HpglStream s(laserjet);
      TextSpec t;
      t.x = 5.0f;
      t.y = 50.0f;
      t.mode = 1;
      t.height = 0.125f;
      t.just = 11;
      t.text = c.text;
      t.colour = 2;
      HPTEXT(s.lib, t);
      const Lines l = s.lines();
      ASSERT_EQ(l.size(), 4u);
      EXPECT_EQ(l[3], c.label);
      // The scan covers the whole stream, not only the label record, so no escape, NUL or DEL byte
      // may appear anywhere.
      for (char b : s.text()) EXPECT_FALSE(b == '\x1b' || b == '\0' || b == '\x7f');
    }
  }
}

TEST(HpglText, ThroughPtextTheSmallestHeightIsRaisedAndTheColourDecoded) {
  HpglStream s;
  // Height 0 is raised to the smallest height, 0.11. Against the 0.125 of the direct calls this
  // scales SR to 0.75 x 0.88 = 0.66. Colour 305 selects pen 3, and the trailing blanks of the
  // label are dropped.
  PTEXT(s.lib, 5.0f, 50.0f, 1, 0.0f, 0.0f, 11, "HI   ", 305);
  Lines l = s.lines();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "SP3;PU  16000.,  12276.;SR   0.660,   1.320;");  // 0.11 / 0.125 = 0.88
  EXPECT_EQ(l[3], "LBHI\x03;");
}

TEST(HpglCommands, VelocityFileRecordsAndPorts) {
  struct Case {
    float velocity;
    const char* command;
  } cases[] = {{38.0f, "VS 38.0;"}, {12.5f, "VS 12.5;"}, {0.001f, "VS;"}, {0.0f, "VS;"}};
  for (const Case& c : cases) {
    HpglStream s;
    HPVEL(s.lib, c.velocity);
    EXPECT_EQ(s.lines(), Lines{c.command}) << c.velocity;
  }

  HpglStream s;
  int32_t istat = -1;
  // Only the 200 characters before the backslash are sent, split into records of at most 127
  // characters (127 + 73). istat 0 reports success.
  HPPLOT(s.lib, 4, std::string(200, 'A') + "\\not sent", istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(s.lines(), (Lines{std::string(127, 'A'), std::string(73, 'A')}));

  HpglStream serial;
  serial.lib.IDEV = dev::PLOTTER_COM1;
  // On the serial-port device the record cannot be sent and istat becomes 3.
  HPPLOT(serial.lib, 5, "SP1;\\", istat);
  EXPECT_EQ(istat, 3) << "no such port";
}

TEST(HpglCommands, NothingIsSentAfterTheUserStoppedThePlotOrWhileRecording) {
  HpglStream stopped;
  // Status 0 means the plot was stopped. None of the calls below write anything, and PLTEND leaves
  // the sink as it was, without closing it.
  stopped.lib.hp.status = 0;
  PLINE(stopped.lib, kDiagonalX, kDiagonalY, 2, 1, 1);
  PTEXT(stopped.lib, 5.0f, 50.0f, 1, 0.2f, 0.0f, 11, "AB", 2);
  HPVEL(stopped.lib, 38.0f);
  PLTEND(stopped.lib);
  EXPECT_EQ(stopped.text(), "");
  EXPECT_TRUE(stopped.captured.closed) << "the file is still closed";

  HpglStream recorded;
  std::vector<std::string> record;
  // While io.record is set, drawing and raw commands go to neither the stream nor the sink.
  recorded.lib.io.record = &record;
  PLINE(recorded.lib, kDiagonalX, kDiagonalY, 2, 1, 1);
  plotter_command(recorded.lib, "IW;");
  EXPECT_EQ(recorded.text(), "");
}

TEST(HpglEnd, PenAwayThenTheFileIsClosed) {
  for (bool laserjet : {false, true}) {
    HpglStream s(laserjet);
    PLTEND(s.lib);
    // The pen is put away with SP0. The LaserJet then returns to PCL with ESC %0A and resets with
    // ESC E.
    std::string expected = laserjet ? "SP0;\r\n\x1b%0A\x1b" "E\r\n" : "SP0;\r\n";
    EXPECT_EQ(s.text(), expected);
    EXPECT_TRUE(s.captured.closed);
    // After PLTEND the output sink and the back end are both released, so a later plot has to set
    // them up again.
    EXPECT_EQ(s.lib.hp.out, nullptr);
    EXPECT_EQ(s.lib.backend, nullptr);
  }
}

TEST(HpglEnd, AFileThatCouldNotBeWrittenIsReported) {
  HpglStream s(false, "{screen}x");
  s.lib.hp.file_name = "/dev/full";
  // Writes to /dev/full fail, so the failure surfaces when the plot ends. The message goes to the
  // display with the file name and the reason.
  s.lib.hp.out = std::make_unique<platform::FileSink>("/dev/full");
  SYMBL(s.lib, 5.0f, 50.0f, 1);
  PLTEND(s.lib);
  EXPECT_NE(s.display.out.str().find(" ***** ERROR - Plotter output to /dev/full failed: "),
            std::string::npos);
  EXPECT_TRUE(s.display.frontend.finished());
}
