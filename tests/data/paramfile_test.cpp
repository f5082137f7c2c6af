// The PLOT PARAMETERS file: the bytes written, the defaults read back, each older
// version read by its own rules, and the files that stop a read.
#include <gtest/gtest.h>

#include "data_fixture.h"

namespace {

using data_test::crlf;
using data_test::read_param_text;
using data_test::Screen;

// Every test that compares bytes or default values starts from this set, so a change to
// set_defaults or set_device_defaults moves the golden file and many expectations below.
data::PlotParams defaults() {
  data::PlotParams p;
  auto s = data_test::make_store();
  data::set_defaults(p, s);
  data::set_device_defaults(p, 25, false);  // monochrome: curve colour 1, as in the example
  return p;
}

// A nonzero return from write_param_file is reported through EXPECT_EQ, but the test still goes on
// with whatever the sink holds.
std::string written(const data::PlotParams& p) {
  data::StringSink sink;
  EXPECT_EQ(data::write_param_file(sink, p), 0);
  return sink.data();
}

TEST(ParamFile, DefaultsAreWrittenAsTheExampleShows) {
  Screen scr;
  const std::string bytes = written(defaults());
  // The whole output must match the stored golden file, and the literal prefix and fragments below
  // are checked as well, so a change in the record layout fails with a readable difference; every
  // line ends in CR LF.
  EXPECT_EQ(bytes, data_test::golden_or_update("params_defaults.plt", bytes));
  const std::string begin =
      " V5.21\r\n"
      "  9 40  5\r\n"
      " 10  1  1  0  1  0  1  0  1  0  1  0  0  0  0  0  0  0  0  0\r\n";
  EXPECT_EQ(bytes.substr(0, begin.size()), begin);
  // Two record-11 lines of 60 blanks each must come right before record 12.
  EXPECT_NE(bytes.find("\r\n 11 " + std::string(60, ' ') + "\r\n 11 " + std::string(60, ' ') +
                       "\r\n 12 107.000 103.000  1  1  4  4\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("\r\n          19    6.500000E-01    9.400000E-01\r\n"), std::string::npos);
  // While writing, screen row 14 shows the title starting at column 26.
  EXPECT_EQ(scr.row(14).substr(26, 28), "Writing PLOT PARAMETERS file");
}

TEST(ParamFile, DefaultsReadBackToTheSameSet) {
  Screen scr;
  const data::PlotParams p = defaults();
  // q starts with values unlike the defaults, so a field the reader leaves unset would show up as
  // a mismatch.
  data::PlotParams q;  // everything different before the read
  q.XNOTE = q.YNOTE = -7.0f;
  q.IXTBL.fill(9);
  q.GRID = {false, false};
  q.LFINE = {true, true};
  q.XAXIS[3].AXPOS = 99.0f;
  q.NOTE[9] = "stale";
  q.NCOLR = 77;
  ASSERT_TRUE(read_param_text(written(p), q));
  // Writing q again and comparing the bytes covers every field the writer emits; the field checks
  // after it name a few directly.
  EXPECT_EQ(written(q), written(p));
  EXPECT_EQ(q.XNOTE, p.XNOTE);
  EXPECT_EQ(q.XAXIS[3].AXPOS, p.XAXIS[3].AXPOS);
  EXPECT_EQ(q.VOIDLM, p.VOIDLM);
  EXPECT_EQ(q.IXTBL, p.IXTBL);
  EXPECT_EQ(q.NCOLR, p.NCOLR);
}

TEST(ParamFile, AChangedSetRoundTrips) {
  Screen scr;
  data::PlotParams p = defaults();
  // Backslash, quotes, a negative size, a tiny and a large real, and a count of a million put
  // quoting and number formats through a round trip.
  p.TITLE1 = "A title with \\ backslash and 'quotes'";
  p.IFDEG[39] = 9;
  p.ICCLR[7] = 99;
  p.NUMSIZ = {-9, 12};
  p.XLAB[39] = -123.25f;
  p.YLAB[0] = 1.0e-7f;
  p.XMX = 1234567.0f;
  p.LVOID = true;
  p.LFINE = {true, false};
  p.YAXIS[4].AXLBL = "fifth Y axis";
  p.XAXIS[2].AXNTIC = 1000000;
  p.LABTXT[39] = "$2$12$3$12Speed";
  data::PlotParams q;
  ASSERT_TRUE(read_param_text(written(p), q));
  EXPECT_EQ(written(q), written(p));
  EXPECT_EQ(q.XLAB[39], -123.25f);
  EXPECT_EQ(q.XMX, 1234567.0f);
  // The text is compared after trimming.
  EXPECT_EQ(q.LABTXT[39].trimmed(), "$2$12$3$12Speed");
}

// Reads a fixture over the defaults (with the fine grid on, to see who keeps it).
data::PlotParams read_fixture(const std::string& name) {
  // LFINE, KTIC and NCOLR start off their defaults, so each version test can tell whether its file
  // sets them or leaves them alone.
  data::PlotParams p = defaults();
  p.LFINE = {true, true};
  p.KTIC = {6, 7};
  p.NCOLR = 13;
  EXPECT_TRUE(read_param_text(data_test::golden(name), p)) << name;
  return p;
}

void expect_older_curves(const data::PlotParams& p) {
  // (table, Y column) pairs; curves 1 to 8 plot against column 1 of the same table.
  EXPECT_EQ(p.IXTBL[0], 1);
  EXPECT_EQ(p.IXTBL[1], 1);
  EXPECT_EQ(p.IYCOL[0], 2);
  EXPECT_EQ(p.IYCOL[1], 3);
  // Curves 1 to 8 must have a Y table equal to their X table and X column 1, while curve 9's Y
  // table stays 0.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.IYTBL[i], p.IXTBL[i]);
    EXPECT_EQ(p.IXCOL[i], 1);
  }
  EXPECT_EQ(p.IYTBL[8], 0);
  EXPECT_EQ(p.YMX, 100.0f);
  EXPECT_EQ(p.YAXIS[0].AXNTIC, 12);
  EXPECT_EQ(p.NCOLR, 13);  // no note colour record before V5.21
}

void expect_axes_reset(const data::PlotParams& p) {
  // For k from 2 to 5, Y axis positions step by -1.5: k = 3 gives -4.5.
  for (int k = 2; k <= 5; ++k) {
    EXPECT_EQ(p.XAXIS[k - 1].AXPOS, 0.0f);
    EXPECT_EQ(p.YAXIS[k - 1].AXPOS, -1.5f * static_cast<float>(k));
    EXPECT_EQ(p.XAXIS[k - 1].AXLMRG, 8.0f);
    EXPECT_EQ(p.YAXIS[k - 1].AXLMRG, 8.0f);
  }
  EXPECT_EQ(p.XAXIS[0].AXLMRG, 8.0f);
  EXPECT_EQ(p.YAXIS[0].AXLMRG, 8.0f);
  // LFINE comes back false although read_fixture set it true, while KTIC[0] keeps the 6 that
  // read_fixture set.
  EXPECT_EQ(p.LFINE[0], false);
  EXPECT_EQ(p.LFINE[1], false);
  EXPECT_EQ(p.KTIC[0], 6);
}

TEST(ParamFile, FileWithoutVersion) {
  Screen scr;
  data::PlotParams p = read_fixture("params_noversion.plt");
  expect_older_curves(p);
  expect_axes_reset(p);
  EXPECT_EQ(p.TITLE1.trimmed(), "BLANK VERSION TITLE");
  EXPECT_EQ(p.YTYPE.view(), "LOG");
  EXPECT_EQ(p.ICCLR[1], 1);  // no colour record
  EXPECT_EQ(p.ISYMB[0], 3);
  EXPECT_EQ(p.ISTYL[1], 2);
  EXPECT_EQ(p.GRID[0], false);
  EXPECT_EQ(p.GRID[1], true);
  EXPECT_FLOAT_EQ(p.XNOTE, 0.63f);  // 60% of the page as a grid fraction
  EXPECT_FLOAT_EQ(p.YNOTE, 0.955f);
  // The reader prints these progress lines as it goes through the older layout.
  EXPECT_TRUE(scr.shows(" READING IMIR"));
  EXPECT_TRUE(scr.shows(" READING KTIC..."));
}

TEST(ParamFile, VersionFourPointZero) {
  Screen scr;
  data::PlotParams p = read_fixture("params_v40.plt");
  expect_older_curves(p);
  expect_axes_reset(p);
  EXPECT_EQ(p.ICCLR[0], 4);
  EXPECT_EQ(p.ICCLR[1], 5);
  EXPECT_EQ(p.NOTE[0].trimmed(), "ONE NOTE");
  EXPECT_EQ(p.XLAB[0], 2.5f);
  EXPECT_EQ(p.YLAB[0], 3.5f);
  EXPECT_EQ(p.LABTXT[0].trimmed(), "ONE LABEL");
  EXPECT_FLOAT_EQ(p.XNOTE, 0.5f);
}

void expect_y_axes_of_v41(const data::PlotParams& p) {
  EXPECT_EQ(p.YAXIS[0].AXLBL.trimmed(), "Y AXIS ONE");
  EXPECT_EQ(p.YAXIS[1].AXLBL.trimmed(), "Y AXIS TWO");
  EXPECT_EQ(p.IYAX[1], 2);
  EXPECT_EQ(p.IYAX[7], 2);
  // The fixture holds 1+k, 11+k, 21+k, 31+k, 41+k and 51+k for Y axis k; k = 2 gives AXMIN 3 and
  // AXLMRG 53, so a field read into the wrong slot breaks the pattern.
  for (int k = 0; k < 5; ++k) {
    const float K = static_cast<float>(k);
    EXPECT_EQ(p.YAXIS[k].AXMIN, 1 + K);
    EXPECT_EQ(p.YAXIS[k].AXMAX, 11 + K);
    EXPECT_EQ(p.YAXIS[k].AXPOS, 21 + K);
    EXPECT_EQ(p.YAXIS[k].AXGLO, 31 + K);
    EXPECT_EQ(p.YAXIS[k].AXGHI, 41 + K);
    EXPECT_EQ(p.YAXIS[k].AXLMRG, 51 + K);
  }
  EXPECT_EQ(p.XAXIS[1].AXPOS, -0.25f);  // X axes are not read
}

TEST(ParamFile, VersionFourPointOneReadsTheYAxesButNoTickColours) {
  Screen scr;
  data::PlotParams p = read_fixture("params_v41.plt");
  expect_older_curves(p);
  expect_y_axes_of_v41(p);
  // With no tick colours in the file, the fine grid is still cleared and KTIC[0] keeps the 6 set
  // by read_fixture.
  EXPECT_EQ(p.LFINE[0], false);
  EXPECT_EQ(p.KTIC[0], 6);
}

TEST(ParamFile, VersionFourPointFourteenTurnsATickColourIntoTheFineGrid) {
  Screen scr;
  data::PlotParams p = read_fixture("params_v414.plt");
  expect_older_curves(p);
  expect_y_axes_of_v41(p);
  EXPECT_EQ(p.ICCLR[1], 5);
  // The file gives KTIC[0] 3 and turns LFINE[0] on; KTIC[1] keeps the 7 set by read_fixture, yet
  // LFINE[1] becomes false.
  EXPECT_EQ(p.KTIC[0], 3);
  EXPECT_EQ(p.LFINE[0], true);
  EXPECT_EQ(p.KTIC[1], 7);
  EXPECT_EQ(p.LFINE[1], false);
}

void expect_v50(const data::PlotParams& p) {
  // Fields read from the V5.0 fixture; expect_v50 is shared by the V5.0 and V5.01 tests.
  EXPECT_EQ(p.IXTBL[1], 2);
  EXPECT_EQ(p.IXCOL[1], 1);
  EXPECT_EQ(p.IYTBL[1], 2);
  EXPECT_EQ(p.IYCOL[1], 3);
  EXPECT_EQ(p.IYTBL[2], 1);  // beyond the file's two curves: kept
  EXPECT_EQ(p.IFDEG[1], 3);
  EXPECT_EQ(p.TITLE2.trimmed(), "TITLE TWO");
  EXPECT_EQ(p.TTLLOC[0], 105.0f);
  EXPECT_EQ(p.ITTCLR[1], 8);
  EXPECT_EQ(p.ITTSIZ[1], 6);
  EXPECT_EQ(p.KAXES[1], 10);
  EXPECT_EQ(p.NUMSIZ[0], -1);
  EXPECT_EQ(p.KNUMB[1], 12);
  EXPECT_EQ(p.KLABL[0], 13);
  EXPECT_EQ(p.XTYPE.view(), "LOG");
  EXPECT_EQ(p.ICCLR[1], 4);
  EXPECT_EQ(p.LCOLR[1], 7);
  EXPECT_EQ(p.LSIZE[0], 3);
  EXPECT_EQ(p.LABTXT[0].trimmed(), "THE LABEL");
  EXPECT_EQ(p.XAXIS[0].AXMAX, 1000.0f);
  EXPECT_EQ(p.YAXIS[2].AXNTIC, 10);
  EXPECT_EQ(p.GRID[1], false);
  EXPECT_EQ(p.XNOTE, 0.5f);  // fractions as they are
  EXPECT_EQ(p.YNOTE, 0.75f);
  EXPECT_EQ(p.NCOLR, 13);
  EXPECT_EQ(p.XAXIS[1].AXLBL.trimmed(), "XAX TWO");
  EXPECT_EQ(p.IXAX[1], 2);
  const data::AxisRecord& x2 = p.XAXIS[1];  // its record goes on over two lines
  EXPECT_EQ(x2.AXMIN, 2.0f);
  EXPECT_EQ(x2.AXMAX, 20.0f);
  EXPECT_EQ(x2.AXPOS, -0.25f);
  EXPECT_EQ(x2.AXGHI, 10.0f);
  EXPECT_EQ(x2.AXCOLR, 4);
  EXPECT_EQ(p.IYAX[0], 2);
  EXPECT_EQ(p.YAXIS[1].AXMIN, 5.0f);
  EXPECT_EQ(p.YAXIS[1].AXPOS, -0.5f);
  EXPECT_EQ(p.YAXIS[1].AXNTIC, 40);
  EXPECT_EQ(p.YAXIS[2].AXLBL.trimmed(), "");
  EXPECT_EQ(p.KTIC[0], 11);
  EXPECT_EQ(p.KTIC[1], 12);
  EXPECT_TRUE(p.LVOID);
  EXPECT_EQ(p.VOIDLM[3], 0.4f);
  EXPECT_EQ(p.KVOID, 9);
  EXPECT_EQ(p.IVTYP, 3);
}

TEST(ParamFile, VersionFiveKeepsTheFineGrid) {
  Screen scr;
  data::PlotParams p = read_fixture("params_v50.plt");
  expect_v50(p);
  // LFINE stays true for both axes, as read_fixture set it.
  EXPECT_EQ(p.LFINE[0], true);
  EXPECT_EQ(p.LFINE[1], true);
}

TEST(ParamFile, VersionFivePointZeroOneReadsTheFineGrid) {
  Screen scr;
  data::PlotParams p = read_fixture("params_v501.plt");
  expect_v50(p);
  // Here the file sets LFINE, so the second flag turns false.
  EXPECT_EQ(p.LFINE[0], true);
  EXPECT_EQ(p.LFINE[1], false);
}

TEST(ParamFile, AFileCutAfterTheGridBoxGivesTheOlderVersionNote) {
  Screen scr("<Enter>");
  std::string full = written(defaults());
  // Keeping grid + 2 characters ends the text with the CR LF just before the line holding "19 T
  // T".
  size_t grid = full.find("\r\n          19 T T\r\n");
  ASSERT_NE(grid, std::string::npos);
  data::PlotParams p = defaults();
  p.GRID = {false, false};
  // The read returns false, yet it still sets both grid flags and the note location, and it shows
  // a note that waits for the Enter given to Screen.
  EXPECT_FALSE(read_param_text(full.substr(0, grid + 2), p));
  EXPECT_EQ(p.GRID[0], true);
  EXPECT_EQ(p.GRID[1], true);
  EXPECT_FLOAT_EQ(p.XNOTE, 0.63f);
  EXPECT_FLOAT_EQ(p.YNOTE, 0.955f);
  EXPECT_TRUE(scr.shows(" │ ***** NOTE - Data file is older version and does not include"));
  EXPECT_TRUE(scr.shows(" │ Also does not include note location - will be set at 60%/85%"));
  EXPECT_TRUE(scr.keys_used());
}

TEST(ParamFile, BadFilesStopTheReadWithAMessage) {
  // The bytes are written under their own Screen, so the writing messages do not mix with any
  // case's screen.
  const std::string full = [] {
    Screen scr;
    return written(defaults());
  }();
  // Only the first occurrence of from is replaced, so every pattern below must occur in the full
  // text.
  auto replaced = [&](std::string from, std::string to) {
    std::string s = full;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text, message;
  } cases[] = {
      {replaced("  9 40  5", "  9 41  5"), " TOO MANY CURVES REQD"},
      {replaced("  9 40  5", "  9 40  6"), " TOO MANY AXES REQD"},
      {replaced("  9 40  5", "  9 -1  5"), " a count below zero at line #"},
      {replaced(" 16 10", " 16 11"), " TOO MANY NOTES"},
      {replaced(" 17 40", " 17 41"), "   TOO MANY LABELS"},
      {replaced(" 15  2  2", " 15  2  x"), " ERROR encountered reading data to be plotted at line #"},
      {full.substr(0, full.find(" 13 ")), " END of data file encountered before all expected data read."},
      {crlf(" V5.21\n  9 40  5\n 10 \x01\x02\xff garbage\n"), " ERROR encountered reading data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case gets a fresh Screen with one Enter for the READ ERROR pause; keys_used then checks
    // that the pause really waited for it.
    Screen scr("<Enter>");
    data::PlotParams p = defaults();
    EXPECT_FALSE(read_param_text(c.text, p));
    EXPECT_TRUE(scr.shows(c.message)) << scr.text();
    EXPECT_TRUE(scr.shows("READ ERROR"));
    EXPECT_TRUE(scr.keys_used());
  }
}

}  // namespace
