// The PostScript back end (device 28xx): an encapsulated-PostScript-style document with
// a fixed header and prolog (five marker procedures), one line per drawing operation and
// "showpage". Black and white: the colour parts of codes are ignored. Lines end in CR LF
// like every text file the program writes. The routines themselves are in device.h.
#pragma once
#include <string_view>

#include "device/device.h"

namespace device {

// Writes the header and prolog for portrait or landscape paper to lib.ps.out.
void write_postscript_prolog(Library& lib, bool portrait);
// Writes one output line (CR LF added) to lib.ps.out; nothing when no output is open.
void put_postscript_line(Library& lib, std::string_view line);
// Holds lib.ps.out's page (written from here on) until the output is closed, at the end
// of the page or when a plot stopped part-way is abandoned; the header's bounding box,
// "(atend)" until then, is then the box of what was drawn. Starts an empty page.
void hold_page_for_its_box(Library& lib, bool portrait);
// The header's box lines of a page ("%%BoundingBox: ..." and "%%HiResBoundingBox: ..."
// with CR LF): what was drawn, on the paper, cut to the Letter page it is placed on.
std::string box_lines(const PageInk& ink);

class PostScriptBackend : public Backend {
 public:
  void begin(Library& lib) override { PSSET(lib, lib.IDEV); }
  void resume(Library&) override {}   // the output stays open; nothing to redo
  void to_text(Library&) override {}  // the screen is in text mode all along
  void polyline(Library& lib, const Points& p, const LineSpec& line,
                const MarkerSpec& marker) override;
  void marker(Library& lib, float x, float y, const MarkerSpec& marker) override;
  void text(Library& lib, const TextSpec& text) override;
  void end(Library& lib) override { PSEND(lib); }
  void thin_lines(Library& lib) override;
};

}  // namespace device
