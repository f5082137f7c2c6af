// PostScript set-up at the start of a plot: where the output goes (a file, or "LPT1" for
// the printer), portrait or landscape, and the header and prolog with the five marker
// procedures that the drawing lines call. A question whose answer the set-up record
// (lib.paper) holds is not asked.
#include <filesystem>
#include <string>
#include <system_error>

#include "device/device.h"
#include "device/paper_output.h"
#include "device/postscript.h"
#include "screen/screen.h"
#include "util/format.h"

namespace device {

namespace {

std::string right_aligned(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

bool names_printer(std::string_view name) {
  return screen::UPCASE(name.substr(0, 4)) == "LPT1";
}

// The printer, once it reports ready; until then the check-printer message and the
// standard pause repeat (the user can fix the printer or run a command meanwhile).
std::unique_ptr<platform::ByteSink> open_printer(const Library& lib) {
  for (;;) {
    auto printer = std::make_unique<platform::Printer>(lib.io.lpt1);
    if (printer->status() == platform::kPrinterReady) return printer;
    screen::console_line(" ***** CHECK PRINTER...");
    if (!printer->error().empty()) screen::console_line(std::string(1, ' ').append(printer->error()));
    screen::PAUSE();
  }
}

// Asks for the output's name until one is opened: a new file, an existing one the user
// agrees to overwrite, or the printer; the record's file without a question.
void open_output(Library& lib) {
  if (!lib.paper.file_path.empty()) {
    open_given_paper_file(lib, lib.ps.out, lib.ps.file_name);
    return;
  }
  for (;;) {
    screen::CLS();
    screen::console_line("");
    screen::console_line("");
    screen::console_line(" Enter file name for PostScript commands ");
    screen::console_text(" (Note:  enter  LPT1  etc to go to parallel port): ");
    std::string name = trimmed(screen::console_read_line(48));
    if (lib.ps.out) {
      lib.ps.out->close();
      lib.ps.out.reset();
    }
    if (names_printer(name)) {
      lib.ps.file_name = name;
      lib.ps.out = open_printer(lib);
      return;
    }
    std::error_code ec;
    if (!name.empty() && std::filesystem::exists(name, ec)) {
      screen::console_text(" File already exists - overwrite it (Y/N)?: ");
      char answer = screen::ASKYNE();
      if (answer != 'Y' && answer != 'y') continue;
    }
    std::string why;
    auto file = open_paper_file(name, why);
    if (!file) {
      screen::BEEP();
      screen::console_line("");
      screen::console_line(" ***** ERROR - Cannot open " + (name.empty() ? std::string("the file") : name) +
                           " (" + why + ")");
      screen::HITKEY();
      continue;
    }
    lib.ps.file_name = name;
    lib.ps.out = std::move(file);
    return;
  }
}

bool ask_portrait() {
  screen::console_line("");
  screen::console_line("");
  screen::console_line(" Hit \"P\" for Portrait plot (paper vertical)");
  screen::console_text(" Default is Landscape (paper horizontal):  ");
  std::string answer = screen::console_read_line(80);
  return !answer.empty() && (answer[0] == 'P' || answer[0] == 'p');
}

}  // namespace

void write_postscript_prolog(Library& lib, bool portrait) {
  auto put = [&](std::string_view line) { put_postscript_line(lib, line); };
  put("%!PS-Adobe-2.0 EPSF-1.2");
  put("%%Title: MIRADOX setup");
  // The box is known only once the page is drawn: the output puts it here when it closes.
  put("%%BoundingBox: (atend)");
  put("/Times-Roman findfont 12 scalefont setfont");
  put("newpath");
  put(".5 setlinewidth");
  put(right_aligned(portrait ? "45 317 translate .77 .77 scale" : "576 36 translate 90 rotate", 30));
  static constexpr std::string_view kProcedures[] = {
      "",
      " /Symsiz 1 def",
      "",
      "/Plus-sign { ",
      " -3 Symsiz mul  0 rmoveto",
      "  6 Symsiz mul  0 rlineto",
      " -3 Symsiz mul -3 Symsiz mul rmoveto",
      "  0 6 Symsiz mul rlineto stroke } def",
      "",
      "/Box { ",
      " -3 Symsiz mul -3 Symsiz mul rmoveto",
      "  6 Symsiz mul  0 rlineto",
      "  0  6 Symsiz mul rlineto",
      " -6 Symsiz mul  0 rlineto",
      "  0 -6 Symsiz mul rlineto stroke } def",
      "",
      "/Triangle { ",
      " -3 Symsiz mul -2 Symsiz mul rmoveto",
      "  6 Symsiz mul  0 rlineto",
      " -3 Symsiz mul  6 Symsiz mul rlineto",
      " -3 Symsiz mul -6 Symsiz mul rlineto stroke } def",
      "",
      "/X-sign { ",
      " -3 Symsiz mul dup rmoveto",
      "  6 Symsiz mul dup rlineto",
      " -6 Symsiz mul 0 rmoveto",
      "  6 Symsiz mul dup neg rlineto stroke } def",
      "",
      "/Diamond { 45 rotate",
      " -3 Symsiz mul -3 Symsiz mul rmoveto",
      "  6 Symsiz mul  0 rlineto",
      "  0  6 Symsiz mul rlineto",
      " -6 Symsiz mul  0 rlineto",
      "  0 -6 Symsiz mul rlineto",
      "  stroke -45 rotate } def",
      "",
  };
  for (std::string_view line : kProcedures) put(line);
  put("% " + std::string(46, '-'));
}

void PSSET(Library& lib, int32_t& IDEV) {
  const screen::HelpScreen help_screen("postscript");
  const DeviceInfo* d = find_device(IDEV);
  if (!d || d->engine != Engine::PostScript || !carries_unit(IDEV)) {
    for (const std::string& record :
         util::free_form({std::string_view(" ***** ERROR - IDEV .ne. 28xx in PSSET, ="), IDEV}))
      screen::console_line(record);
    screen::PAUSE();
    return;
  }
  lib.ps.unit = split_unit(IDEV).unit;
  IDEV = d->code;
  open_output(lib);
  const char given = lib.paper.orientation;
  bool portrait = given != '\0' ? given == 'P' : ask_portrait();
  hold_page_for_its_box(lib, portrait);
  write_postscript_prolog(lib, portrait);
  lib.ps.dash = 0;
  lib.ps.font_size = 0;
  lib.ps.font_437 = false;
  lib.ps.encoding_written = false;
}

}  // namespace device
