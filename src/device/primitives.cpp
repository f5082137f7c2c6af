// The device-independent primitives: each decodes its arguments once (colour in the
// hundreds, trailing blanks, minimum heights) and hands the call to the active back end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "device/device.h"
#include "device/transform.h"

namespace device {

namespace {

// Negating a code in 64 bits and clamping keeps the result in range, so LTYP = INT32_MIN gives
// colour INT32_MAX instead of overflowing.
int32_t clamp_to_int32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The code splits four ways: negative codes are solid lines in colour |LTYP| (-4 gives style 1,
// colour 4); 100 is a solid line in colour 0 marked as background; above 100 the hundreds give the
// colour and the rest the style (305 gives style 5, colour 3; 200 gives style 0); 0 to 99 is the
// style itself in the library's COLR(1) colour.
LineSpec decode_line(const Library& lib, int32_t LTYP, bool xor_mode) {
  LineSpec line;
  line.code = LTYP;
  line.role = lib.role;
  line.xor_mode = xor_mode;
  if (LTYP < 0) {
    line.style = 1;
    line.colour = clamp_to_int32(-static_cast<int64_t>(LTYP));
  } else if (LTYP == 100) {
    line.style = 1;
    line.colour = 0;
    line.background = true;
  } else if (LTYP > 100) {
    line.style = LTYP % 100;
    line.colour = LTYP / 100;
  } else {
    line.style = LTYP;
    line.colour = lib.COLR(1);
  }
  return line;
}

// The sign only selects XOR and the magnitude is the marker number; codes above 100 split like
// line types (304 gives marker 4, colour 3), while codes below -100 keep their whole magnitude and
// the default colour.
MarkerSpec decode_marker(const Library& lib, int32_t ISYM) {
  MarkerSpec marker;
  marker.code = ISYM;
  marker.number = std::abs(static_cast<int64_t>(ISYM));
  marker.colour = lib.COLR(1);
  marker.xor_mode = ISYM < 0;
  // A curve's markers are markers; a legend sample's belong to its label or note.
  marker.role = lib.role == Role::Curve || lib.role == Role::Fit ? Role::Marker : lib.role;
  if (ISYM > 100) {
    marker.number = ISYM % 100;
    marker.colour = ISYM / 100;
  }
  return marker;
}

}  // namespace

// The count is the smallest of |N| and what each span can supply at its stride, so a negative N
// counts like a positive one.
Points points_of(std::span<const float> x, std::span<const float> y, int32_t N, int32_t incx,
                 int32_t incy) {
  // How many points a span can give with a stride.
  auto available = [](size_t size, int32_t inc) -> int64_t {
    // A span of size 10 with stride 3 gives (9 / 3) + 1 = 4 points (elements 0, 3, 6, 9); an empty
    // span gives none; stride 0 reuses one element and sets no limit; a negative stride gives one
    // point.
    if (size == 0) return 0;
    if (inc <= 0) return inc == 0 ? std::numeric_limits<int64_t>::max() : 1;
    return static_cast<int64_t>((size - 1) / static_cast<size_t>(inc)) + 1;
  };
  int64_t wanted = std::abs(static_cast<int64_t>(N));
  int64_t count = std::min({wanted, available(x.size(), incx), available(y.size(), incy)});
  return Points{x, y, static_cast<int32_t>(count), incx, incy};
}

// The value is turned into data units on one axis. Mode 2 is a fraction of the data range (XMIN 0,
// XMAX 10, v 0.3 gives 3). Mode 3 maps page units linearly from the grid frame onto the data range
// (frame 1 to 5 over data 0 to 100, page 2 gives 25). Mode 4 is a fraction of the plot page,
// mapped the same way. Mode 5 has no data position and returns false. Any other mode takes v as
// data.
bool text_position(const Library& lib, float v, int32_t mode, bool is_x, float& out) {
  float dmin = is_x ? lib.XMIN : lib.YMIN, dmax = is_x ? lib.XMAX : lib.YMAX;
  float g1 = is_x ? lib.GXL : lib.GYB, g2 = is_x ? lib.GXR : lib.GYT;
  float p1 = is_x ? lib.PXL : lib.PYB, p2 = is_x ? lib.PXR : lib.PYT;
  auto data_at_page = [&](float page) { return dmin + (page - g1) * (dmax - dmin) / (g2 - g1); };
  switch (mode) {
    case 2: out = dmin + (dmax - dmin) * v; return true;
    case 3: out = data_at_page(v); return true;
    case 4: out = data_at_page(p1 + (p2 - p1) * v); return true;
    case 5: return false;
    default: out = v; return true;
  }
}


// Both functions take the exact pixel position and convert it with pixel_from.
int32_t XPIX(const Library& lib, float X) { return pixel_from(x_pixel_exact(lib, X)); }
int32_t YPIX(const Library& lib, float Y) { return pixel_from(y_pixel_exact(lib, Y)); }

// When there is no back end, nothing is drawn. The marker is decoded before the N = 0 case because
// that case can still draw it.
void PLINE(Library& lib, std::span<const float> X, std::span<const float> Y, int32_t N,
           int32_t LTYP, int32_t ISYM) {
  if (!lib.backend) return;
  Backend& backend = *lib.backend;
  bool screen = family_of(lib.IDEV) == Family::Screen;
  MarkerSpec marker = decode_marker(lib, ISYM);
  if (N == 0) {
    // The screen draws the marker at the first point before it looks at N.
    if (screen && ISYM != 0 && !X.empty() && !Y.empty()) backend.marker(lib, X[0], Y[0], marker);
    return;
  }
  // The library's INCX and INCY set the strides, and spans too short for N shorten the line
  // silently.
  Points points = points_of(X, Y, N, lib.INCX, lib.INCY);
  if (points.n == 0) return;
  // A line is drawn in XOR only on a screen when N is negative.
  backend.polyline(lib, points, decode_line(lib, LTYP, screen && N < 0), marker);
}

// A code of 0 is still passed on, and the screen back end ignores it there.
void SYMBL(Library& lib, float X, float Y, int32_t ISYM) {
  if (!lib.backend) return;
  lib.backend->marker(lib, X, Y, decode_marker(lib, ISYM));
}

// NCHC packs the count in its last two digits, XOR in its sign and the colour in its hundreds: 305
// gives 5 characters in colour 3, and -50 gives 50 characters in XOR in COLR(2).
void PTEXT(Library& lib, float X, float Y, int32_t MODE, float HEIGHT, float ANGLE,
           int32_t JUST, std::string_view TEXT, int32_t NCHC) {
  if (!lib.backend || NCHC == 0) return;
  if (!std::isfinite(X) || !std::isfinite(Y)) return;
  // Counts above 99 wrap, so 120 shows 20 characters.
  int64_t n = std::abs(static_cast<int64_t>(NCHC)) % 100;
  TextSpec text;
  text.count_code = NCHC;
  text.role = lib.role;
  text.xor_mode = NCHC < 0;
  text.colour = NCHC > 100 ? NCHC / 100 : lib.COLR(2);
  std::string_view shown = TEXT.substr(0, std::min<size_t>(static_cast<size_t>(n), TEXT.size()));
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\0')) shown.remove_suffix(1);
  if (shown.empty()) return;
  text.text = shown;
  text.x = X;
  text.y = Y;
  text.mode = MODE;
  text.height = HEIGHT;
  text.angle = ANGLE;
  text.just = JUST;
  Family family = family_of(lib.IDEV);
  if (family == Family::Screen) {
    // CGA has only colours 0 and 1.
    if (adapter_of(lib.IDEV) == Adapter::Cga && text.colour > 1) text.colour = 1;
  } else if (HEIGHT < 0.01f) {
    text.height = 0.11f;
  }
  lib.backend->text(lib, text);
}

// The height and IFMT are decoded into the arguments of PTEXT. Heights below 0.12 become -1 (the
// small font) where the device has small digits; otherwise negative heights become 0.11.
void PNUM(Library& lib, float X, float Y, int32_t MODE, float HEIGHT, float ANGLE,
          int32_t JUST, float VALUE, int32_t IFMT) {
  float height = HEIGHT;
  if (HEIGHT < 0.12f) {
    if (has_small_digits(lib.IDEV)) height = -1.0f;
    else if (HEIGHT < 0.0f) height = 0.11f;
  }
  // For IFMT 10203, M is 203, NDEC is -203 % 100 = -3, and the hundreds of M add 200 to the count,
  // so PTEXT gets colour 2. Exactly 10000 gives M = 0 and NDEC 0.
  int64_t magnitude = std::abs(static_cast<int64_t>(IFMT));
  int32_t M = static_cast<int32_t>(magnitude % 10000);
  int32_t NDEC = magnitude > 10000 ? -M : M;
  NDEC %= 100;
  std::string text;
  int32_t n = 0;
  NUMTXT(text, VALUE, NDEC, n);
  if (M >= 100) n += (M / 100) * 100;
  if (IFMT < 0) n = -n;
  PTEXT(lib, X, Y, MODE, height, ANGLE, JUST, text, n);
}

}  // namespace device
