// `miradox plot`: the figure of a stored plot in every format, checked by the formats' own
// readers, and the failure rules (one line naming the file, OUT never partial nor lost).
#include <cairo.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "app/plot_command.h"
#include "app/plot_output.h"
#include "support/readers.h"
#include "support/test_support.h"
#include "tank_fixture.h"

namespace {

using testing_support::quoted;
using testing_support::run_command;

app::PlotRequest request(const TankFiles& files, const std::string& out) {
  app::PlotRequest r;
  r.data = files.data;
  r.params = files.params;
  r.out = out;
  return r;
}

std::optional<app::Failure> plot(const app::PlotRequest& r) {
  std::ostringstream fits;
  return app::run_plot_command(r, fits);
}

TEST(PlotOutput, TheExtensionNamesTheDevice) {
  struct Case {
    const char* out;
    int32_t idev;  // 0: refused
  } cases[] = {{"a.pdf", 30}, {"a.SVG", 31}, {"dir.x/a.png", 32}, {"a.ps", 2808},
               {"a.eps", 2808}, {"a.hpgl", 2604}, {"a.hgl", 2604}, {"a.pcl", 2904},
               {"a.txt", 0},   {"pdf", 0},     {"dir.pdf/a", 0},  {"a.", 0}};
  for (const Case& c : cases) {
    auto device = app::device_for_output(c.out);
    EXPECT_EQ(device ? device->IDEV : 0, c.idev) << c.out;
  }
}

TEST(PlotCommand, TankTestAsPdfHoldsItsTextsThroughPdftotext) {
  REQUIRE_READER("pdftotext");
  REQUIRE_READER("pdftoppm");
  testing_support::TempDir dir;
  TankFiles files(dir);
  const std::string out = dir.file("figure.pdf");
  auto failure = plot(request(files, out));
  ASSERT_FALSE(failure) << failure->message;
  auto text = run_command("pdftotext " + quoted(out) + " -");
  ASSERT_EQ(text.status, 0) << text.output;
  for (const char* wanted : {"Tank test", "Pressure (kPa)", "20°C", "Temperature", "Run 7"})
    EXPECT_NE(text.output.find(wanted), std::string::npos) << wanted << " in\n" << text.output;
  auto render = run_command("pdftoppm -r 30 -png " + quoted(out) + " " + quoted(dir.file("page")));
  EXPECT_EQ(render.status, 0) << render.output;
}

TEST(PlotCommand, TankTestAsSvgIsValidXmlAndRenders) {
  REQUIRE_READER("xmllint");
  REQUIRE_READER("rsvg-convert");
  testing_support::TempDir dir;
  TankFiles files(dir);
  const std::string out = dir.file("figure.svg");
  auto failure = plot(request(files, out));
  ASSERT_FALSE(failure) << failure->message;
  auto lint = run_command("xmllint --noout " + quoted(out));
  EXPECT_EQ(lint.status, 0) << lint.output;
  auto render = run_command("rsvg-convert -o " + quoted(dir.file("svg.png")) + " " + quoted(out));
  EXPECT_EQ(render.status, 0) << render.output;
  const std::string svg = testing_support::read_file(out);
  EXPECT_NE(svg.find(">Water at 20°C</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Pressure (kPa)</text>"), std::string::npos);
}

// Counts the pixels of a decoded PNG: white ones and clearly coloured (not grey) ones.
struct PixelCount {
  int width = 0, height = 0;
  long white = 0, coloured = 0;
};

PixelCount count_pixels(const std::string& path) {
  PixelCount c;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return c;
  }
  c.width = cairo_image_surface_get_width(s);
  c.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const unsigned char* p = data + y * stride + 4 * x;  // B G R A in native order
      int b = p[0], g = p[1], r = p[2];
      if (r == 255 && g == 255 && b == 255) ++c.white;
      if (std::max({r, g, b}) - std::min({r, g, b}) > 100) ++c.coloured;
    }
  cairo_surface_destroy(s);
  return c;
}

TEST(PlotCommand, TankTestAsPngHasColouredCurvesOnWhiteAtTheResolutionAsked) {
  testing_support::TempDir dir;
  TankFiles files(dir);
  PixelCount at[2];
  int dpis[2] = {150, 75};
  for (int k = 0; k < 2; ++k) {
    app::PlotRequest r = request(files, dir.file("figure" + std::to_string(k) + ".png"));
    r.dpi = dpis[k];
    auto failure = plot(r);
    ASSERT_FALSE(failure) << failure->message;
    at[k] = count_pixels(r.out);
    ASSERT_GT(at[k].width, 0) << "the PNG does not decode";
    long all = static_cast<long>(at[k].width) * at[k].height;
    EXPECT_GT(at[k].white, all / 2) << "a white background";
    EXPECT_GT(at[k].coloured, 200) << "coloured curves and axes";
  }
  // Half the resolution: half the pixels each way (one pixel of rounding).
  EXPECT_NEAR(at[1].width * 2, at[0].width, 2);
  EXPECT_NEAR(at[1].height * 2, at[0].height, 2);
}

TEST(PlotCommand, PaperDevicesAnswerTheirSetUpAndWriteReadableFiles) {
  testing_support::TempDir dir;
  TankFiles files(dir);
  for (const char* name : {"figure.ps", "figure.eps", "figure.hpgl", "figure.pcl"}) {
    auto failure = plot(request(files, dir.file(name)));
    ASSERT_FALSE(failure) << name << ": " << failure->message;
    EXPECT_GT(std::filesystem::file_size(dir.file(name)), 1000u) << name;
  }
  EXPECT_EQ(testing_support::read_file(dir.file("figure.ps")).rfind("%!PS-Adobe-2.0", 0), 0u);
  if (testing_support::reader_available("gs") || testing_support::in_ci()) {
    auto gs = run_command("gs -dSAFER -dBATCH -dNOPAUSE -dQUIET -sDEVICE=nullpage " +
                          quoted(dir.file("figure.ps")));
    EXPECT_EQ(gs.status, 0);
    EXPECT_EQ(gs.output, "");
  }
}

TEST(PlotCommand, FailuresNameTheFileAndLeaveOutAlone) {
  testing_support::TempDir dir;
  TankFiles files(dir);
  testing_support::write_file(dir.file("bad.dat"), "V4.14\r\n1,3,2\r\nTitle\r\nA\\B\r\n1,2\r\n");
  testing_support::write_file(dir.file("old.pdf"), "keep me");
  struct Case {
    std::string data, params, out;
    std::string named;  // the file the message names
  } cases[] = {
      {dir.file("missing.dat"), files.params, dir.file("a.pdf"), dir.file("missing.dat")},
      {files.data, dir.file("missing.plt"), dir.file("a.pdf"), dir.file("missing.plt")},
      {dir.path, files.params, dir.file("a.pdf"), dir.path},  // a directory
      {files.data, files.params, dir.file("a.doc"), dir.file("a.doc")},
      {dir.file("bad.dat"), files.params, dir.file("old.pdf"), dir.file("bad.dat")},
      {files.data, files.params, dir.file("no/such/dir/a.pdf"), dir.file("no/such/dir/a.pdf")},
  };
  for (const Case& c : cases) {
    app::PlotRequest r;
    r.data = c.data;
    r.params = c.params;
    r.out = c.out;
    auto failure = plot(r);
    ASSERT_TRUE(failure) << c.out;
    EXPECT_EQ(failure->status, 1);
    EXPECT_EQ(failure->message.rfind(c.named + ": ", 0), 0u) << failure->message;
    EXPECT_GT(failure->message.size(), c.named.size() + 2) << "a reason";
    EXPECT_EQ(failure->message.find('\n'), std::string::npos) << failure->message;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.pdf")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.doc")));
  EXPECT_EQ(testing_support::read_file(dir.file("old.pdf")), "keep me");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    EXPECT_NE(entry.path().extension(), ".part") << "a partial file was left";
}

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

std::filesystem::perms mode_of(const std::string& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// What OUT may be: the mode of a replaced file is kept; a read-only file, one of the inputs
// under any name, a directory and a link planted at the old staging name are refused or
// left alone, with the real reason, and nothing of the plot stays behind.
TEST(PlotCommand, OutputRulesForExistingFiles) {
  testing_support::TempDir dir;
  TankFiles files(dir);
  std::filesystem::create_hard_link(files.params, dir.file("params-too.svg"));
  std::filesystem::copy_file(files.data, dir.file("data.pdf"));
  std::filesystem::create_directory(dir.file("adir.svg"));
  testing_support::write_file(dir.file("private.svg"), "old");
  chmod(dir.file("private.svg").c_str(), 0600);
  testing_support::write_file(dir.file("ro.pdf"), "read-only");
  chmod(dir.file("ro.pdf").c_str(), 0444);
  testing_support::write_file(dir.file("victim"), "precious");
  std::filesystem::create_symlink(dir.file("victim"), dir.file("linked.svg.part"));
  std::filesystem::create_symlink(dir.file("victim"), dir.file("linked.ps.part"));
  struct Case {
    std::string data, out;
    std::string reason;  // empty: written
  } cases[] = {
      {files.data, dir.file("private.svg"), ""},
      {files.data, dir.file("linked.svg"), ""},
      {files.data, dir.file("linked.ps"), ""},
      {files.data, dir.file("ro.pdf"), "Permission denied"},
      {files.data, dir.file("params-too.svg"), "is one of the input files"},
      {dir.file("data.pdf"), dir.file("data.pdf"), "is one of the input files"},
      {files.data, dir.file("adir.svg"), "Is a directory"},
  };
  for (const Case& c : cases) {
    app::PlotRequest r = request(files, c.out);
    r.data = c.data;
    auto failure = plot(r);
    if (c.reason.empty()) {
      EXPECT_FALSE(failure) << c.out << ": " << failure->message;
      continue;
    }
    ASSERT_TRUE(failure) << c.out;
    EXPECT_EQ(failure->message, c.out + ": " + c.reason);
  }
  EXPECT_EQ(mode_of(dir.file("private.svg")), std::filesystem::perms(0600));
  EXPECT_NE(testing_support::read_file(dir.file("private.svg")).find("<svg"), std::string::npos);
  EXPECT_EQ(testing_support::read_file(dir.file("victim")), "precious");
  EXPECT_EQ(testing_support::read_file(dir.file("ro.pdf")), "read-only");
  EXPECT_EQ(testing_support::read_file(dir.file("data.pdf")), testing_support::read_file(files.data));
  EXPECT_EQ(names_in(dir.path),
            (std::set<std::string>{"tank.dat", "tank.plt", "params-too.svg", "data.pdf", "adir.svg",
                                   "private.svg", "ro.pdf", "victim", "linked.svg.part",
                                   "linked.ps.part", "linked.svg", "linked.ps"}));
}

// In a folder anyone may write to, another user's link at OUT is not written through: the
// plot is refused and the file it names keeps its bytes.
TEST(PlotCommand, AnotherUsersLinkInASharedFolderIsRefused) {
  int other = -1;
  REQUIRE_SECOND_USER(other);
  testing_support::TempDir dir;
  TankFiles files(dir);
  const std::string shared = testing_support::shared_folder(dir);
  testing_support::write_file(dir.file("thesis.tex"), "my thesis");
  for (const char* name : {"out.svg", "out.eps"}) {
    const std::string out = shared + "/" + name;
    std::filesystem::create_symlink(dir.file("thesis.tex"), out);
    ASSERT_EQ(lchown(out.c_str(), static_cast<uid_t>(other), static_cast<gid_t>(-1)), 0);
    auto failure = plot(request(files, out));
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->message.rfind(out + ": ", 0), 0u) << failure->message;
    EXPECT_NE(failure->message.find("link"), std::string::npos) << failure->message;
    EXPECT_EQ(testing_support::read_file(dir.file("thesis.tex")), "my thesis");
  }
}

// Inputs with nothing to draw are named as the file at fault, not OUT.
TEST(PlotCommand, NothingToDrawNamesTheDataFile) {
  testing_support::TempDir dir;
  TankFiles files(dir);
  testing_support::write_file(dir.file("empty.dat"), "");
  // A table whose row count is zero, written by the program's own writer.
  {
    testing_support::ScriptedDisplay display("");
    screen::Toolkit toolkit(display.video, display.frontend);
    screen::ToolkitScope scope(toolkit);
    data::TableStore store;
    store.obtain(8, 50, 6);
    store.without_undo().clear_all();
    store.without_undo().set_counts(1, store.rows(1), 3);
    store.without_undo().set_title(1, "no rows");
    data::StringSink sink;
    data::write_data_file(sink, store);
    testing_support::write_file(dir.file("norows.dat"), sink.data());
  }
  for (const char* name : {"empty.dat", "norows.dat"}) {
    app::PlotRequest r = request(files, dir.file("out.pdf"));
    r.data = dir.file(name);
    auto failure = plot(r);
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->message.rfind(r.data + ": ", 0), 0u) << failure->message;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf")));
  }
}

// A file the readers refuse is named with the readers' own message, taken from their
// report sink: the reason is what they said, not a line found on a screen.
TEST(PlotCommand, ReadErrorsGiveTheReadersOwnMessage) {
  testing_support::TempDir dir;
  TankFiles files(dir);
  testing_support::write_file(dir.file("bad.dat"), "V4.14\r\n1,3,2\r\nTitle\r\nA\\B\r\n1,2\r\n");
  struct Case {
    std::string data, params, named, message;
  } cases[] = {
      {dir.file("bad.dat"), files.params, dir.file("bad.dat"), "ERROR reading TABLE#,#ROWS,#COLS for line #"},
      {files.data, files.data, files.data, "ERROR"},
  };
  for (const Case& c : cases) {
    app::PlotRequest r = request(files, dir.file("out.svg"));
    r.data = c.data;
    r.params = c.params;
    auto failure = plot(r);
    ASSERT_TRUE(failure) << c.data;
    EXPECT_EQ(failure->message.rfind(c.named + ": " + c.message, 0), 0u) << failure->message;
    EXPECT_EQ(failure->message.find("Pause -"), std::string::npos) << failure->message;
  }
}

// The paper devices take their set-up from a record, so an over-long OUT path (far past
// the 48 characters the set-up's name field holds) is written where it is named.
TEST(PlotCommand, PaperDevicesWriteToAPathOfAnyLength) {
  testing_support::TempDir dir;
  TankFiles files(dir);
  const std::string deep = dir.file(std::string(60, 'd'));
  std::filesystem::create_directory(deep);
  for (const char* name : {"f.eps", "f.hpgl", "f.pcl"}) {
    const std::string out = deep + "/" + name;
    auto failure = plot(request(files, out));
    ASSERT_FALSE(failure) << name << ": " << failure->message;
    EXPECT_GT(std::filesystem::file_size(out), 1000u) << name;
  }
}

// A run ended by a signal at any moment leaves nothing: no scratch folder in TMPDIR (or
// in /tmp), nothing beside OUT but OUT itself when the run had already finished. An
// abort (SIGABRT, as a failed check or a sanitizer set to abort sends) too.
TEST(PlotCommand, ASignalDuringAPlotLeavesNothingBehind) {
  testing_support::TempDir dir, tmp;
  TankFiles files(dir);
  {  // a DATA file large enough to keep the run busy for a while
    testing_support::ScriptedDisplay display("");
    screen::Toolkit toolkit(display.video, display.frontend);
    screen::ToolkitScope scope(toolkit);
    data::TableStore store;
    const int rows = 300000;
    store.obtain(8, rows, 6);
    store.without_undo().clear_all();
    for (int r = 1; r <= rows; ++r) {
      const float t = 1.0f + 999.0f * static_cast<float>(r) / rows;
      store.without_undo().set_value(1, r, 1, t);
      store.without_undo().set_value(1, r, 2, 100.0f + 40.0f * std::log10(t));
      store.without_undo().set_value(1, r, 3, 20.0f + 3.0f * std::log10(t));
    }
    store.without_undo().set_counts(1, rows, 3);
    data::StringSink sink;
    data::write_data_file(sink, store);
    testing_support::write_file(dir.file("big.dat"), sink.data());
  }
  auto scratch_folders = [] {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator("/tmp")) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("miradox-") && name.size() == 14) found.insert(name);
    }
    return found;
  };
  const std::set<std::string> before = scratch_folders();
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGABRT}) {
    for (int delay_ms : {30, 300, 1200}) {
      SCOPED_TRACE(std::to_string(sig) + " after " + std::to_string(delay_ms) + " ms");
      for (const char* out : {"big.pdf", "big.eps"}) {
        pid_t child = fork();
        if (child == 0) {
          const rlimit no_core{0, 0};  // an abort's core file would be one more file
          setrlimit(RLIMIT_CORE, &no_core);
          setenv("TMPDIR", tmp.path.c_str(), 1);
          execl(MIRADOX_BINARY, MIRADOX_BINARY, "plot", dir.file("big.dat").c_str(), files.params.c_str(),
                "-o", dir.file(out).c_str(), static_cast<char*>(nullptr));
          _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        kill(child, sig);
        int status = 0;
        waitpid(child, &status, 0);
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::set<std::string> expected = {"tank.dat", "tank.plt", "big.dat"};
        if (finished) expected.insert(out);
        EXPECT_EQ(names_in(dir.path), expected) << out;
        EXPECT_TRUE(names_in(tmp.path).empty()) << out;
        std::filesystem::remove(dir.file(out));
      }
    }
  }
  EXPECT_EQ(scratch_folders(), before);
}

TEST(PlotCommand, FitsPrintsEachFittedCurvesConstants) {
  testing_support::TempDir dir;
  TankFiles files(dir, true);
  app::PlotRequest r = request(files, dir.file("fit.svg"));
  r.fits = true;
  std::ostringstream fits;
  auto failure = app::run_plot_command(r, fits);
  ASSERT_FALSE(failure) << failure->message;
  std::istringstream lines(fits.str());
  std::string header, row, extra;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_FALSE(std::getline(lines, extra)) << "only curve 3 is fitted";
  std::istringstream in(row);
  int curve = 0, degree = 0, points = 0;
  std::string type, status, pm0, pm1;
  double sd = -1, a0 = 0, se0 = -1, a1 = 0, se1 = -1;
  in >> curve >> type >> degree >> points >> sd >> a0 >> pm0 >> se0 >> a1 >> pm1 >> se1 >> status;
  ASSERT_FALSE(in.fail()) << row;
  EXPECT_EQ(curve, 3);
  EXPECT_EQ(type, "polynomial");
  EXPECT_EQ(degree, 1);
  EXPECT_EQ(status, "ok");
  EXPECT_EQ(pm0 + pm1, "+-+-") << row;
  // Pressure rises with time: a positive slope above the first reading, each constant
  // known to better than itself from the points' scatter.
  EXPECT_GT(a1, 0.0);
  EXPECT_GT(a0, 100.0);
  EXPECT_GT(points, degree + 1);
  EXPECT_GT(sd, 0.0);
  EXPECT_GT(se0, 0.0);
  EXPECT_LT(se0, a0);
  EXPECT_GT(se1, 0.0);
  EXPECT_LT(se1, a1);
}

}  // namespace
