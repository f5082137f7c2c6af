// The live toolkit, its initialisation and the colour set.
#include <fstream>
#include <string>

#include "screen/screen.h"
#include "util/format.h"

namespace screen {
namespace {
Toolkit* current = nullptr;
}

Toolkit& tk() {
  if (!current) throw ProgramStop(" TOOLKIT NOT INSTALLED");
  return *current;
}

ToolkitScope::ToolkitScope(Toolkit& t) : previous_(current) { current = &t; }
ToolkitScope::~ToolkitScope() { current = previous_; }

void ColorSet::from_array(const std::array<int32_t, 8>& a) {
  IBACK = a[0];
  IFRAME = a[1];
  ICAPT = a[2];
  IVALUE = a[3];
  IEDIT = a[4];
  IDONE = a[5];
  ITEXT = a[6];
  IHILIT = a[7];
}

ColorSet colour_defaults() { return ColorSet{}; }

ColorSet mono_defaults() {
  ColorSet c;
  c.from_array({7, 7, 15, 1, 112, 15, 7, 112});
  return c;
}

void IOINIT(int32_t IVER) {
  if (IVER < 350) {
    CLS();
    console_line(" ***** ERROR - must use IVER=350 in IOINIT.");
    throw ProgramStop(" ***** ERROR - must use IVER=350 in IOINIT.");
  }
  tk().init_marker = kInitMarker;
  tk().level = IVER;
}

// Reads the first line of FNAME as eight free-form integers; a missing file, or a first
// line that does not hold eight attribute bytes, gives the defaults for the current
// video mode.
ColorSet COLORS(std::string_view FNAME) {
  std::string name(FNAME);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  std::ifstream in(name, std::ios::binary);
  std::string first;
  if (in && std::getline(in, first)) {
    util::StringLines lines(first);
    util::FreeFormReader reader(lines);
    reader.begin_statement();
    std::array<int32_t, 8> a{};
    bool ok = true;
    for (int32_t& v : a) ok = ok && reader.read(v) == util::ReadStatus::Ok;
    if (ok && ColorSet::attribute_bytes(a)) {
      ColorSet set;
      set.from_array(a);
      return set;
    }
  }
  return tk().video.mode() == platform::kModeMonoText ? mono_defaults() : colour_defaults();
}

}  // namespace screen
