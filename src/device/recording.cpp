// The recording back end: one text line per device call.
#include "device/recording.h"

#include <charconv>

#include "device/library.h"

namespace device {

namespace {

// to_chars with no format writes the shortest form that reads back to the same float, and 32 bytes
// is enough for any float.
void append_number(std::string& out, float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// The two numbers are joined by a comma with no space, so each point stays one blank-separated
// word.
void append_point(std::string& out, float x, float y) {
  append_number(out, x);
  out += ',';
  append_number(out, y);
}

}  // namespace

// A code that carries a unit number has the unit stored in the PostScript or HP settings and IDEV
// reduced. Every later line then sees the reduced code, and a unit of 0 leaves IDEV unchanged.
void RecordingBackend::begin(Library& lib) {
  // The same reduction of the four-digit codes as the real set-ups make.
  const CodeAndUnit split = split_unit(lib.IDEV);
  if (split.unit != 0) {
    (family_of(lib.IDEV) == Family::PostScript ? lib.ps.unit : lib.hp.file_unit) = split.unit;
    lib.IDEV = split.code;
  }
  lines_.push_back("PCPLON " + std::to_string(lib.IDEV));
}

void RecordingBackend::resume(Library&) { lines_.push_back("PLTRES"); }
void RecordingBackend::to_text(Library&) { lines_.push_back("TEXTMODE"); }
void RecordingBackend::end(Library&) { lines_.push_back("PLTEND"); }

// n is the count after points_of has limited it, LTYP is the raw code, and XOR reflects only the
// line's flag.
void RecordingBackend::polyline(Library&, const Points& p, const LineSpec& line,
                                const MarkerSpec& marker) {
  std::string out = "PLINE " + std::to_string(p.n) + " LTYP " + std::to_string(line.code) +
                    " ISYM " + std::to_string(marker.code) + (line.xor_mode ? " XOR" : "") + ":";
  for (int32_t k = 1; k <= p.n; ++k) {
    out += ' ';
    append_point(out, p.X(k), p.Y(k));
  }
  lines_.push_back(std::move(out));
}

void RecordingBackend::marker(Library&, float x, float y, const MarkerSpec& marker) {
  std::string out = "SYMBL ";
  append_point(out, x, y);
  out += " ISYM " + std::to_string(marker.code);
  lines_.push_back(std::move(out));
}

// The text written is the trimmed text and the colour is the resolved one, with the raw count code
// kept alongside.
void RecordingBackend::text(Library&, const TextSpec& text) {
  std::string out = "PTEXT ";
  append_point(out, text.x, text.y);
  out += " MODE " + std::to_string(text.mode) + " HEIGHT ";
  append_number(out, text.height);
  out += " ANGLE ";
  append_number(out, text.angle);
  out += " JUST " + std::to_string(text.just) + " NCHC " + std::to_string(text.count_code) +
         " COLOUR " + std::to_string(text.colour) + (text.xor_mode ? " XOR" : "") + " \"";
  out += text.text;
  out += '"';
  lines_.push_back(std::move(out));
}

}  // namespace device
