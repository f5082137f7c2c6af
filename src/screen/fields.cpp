// Formatted fields: integers and reals written into a run of cells.
#include <cmath>

#include "screen/screen.h"
#include "util/format.h"

namespace screen {
namespace {
constexpr size_t kScratch = 15;

// resize both pads and cuts, so the formatted text always occupies exactly 15 characters.
std::string scratch(std::string text) {
  text.resize(kScratch, ' ');
  return text;
}

void write_field(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, std::string text) {
  int32_t N = std::abs(NCH);
  // A negative NCH writes in |NCH| cells and shifts the text left first; for example, "   3.5"
  // with NCH -6 becomes "3.5   ".
  if (NCH < 0) LJUST(text, N);
  WRITS(IROW, ICOL, N, IATTR, text);
}
}  // namespace

void WRITF(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, float VALUE, std::string_view FMT) {
  if (std::abs(NCH) > 15) throw ProgramStop("NCH TOO BIG IN WRITF");
  write_field(IROW, ICOL, NCH, IATTR, scratch(util::format(FMT, {VALUE})));
}

void WRITI(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, int32_t IVAL, std::string_view FMT) {
  if (std::abs(NCH) > 15) throw ProgramStop("NCH TOO BIG IN WRITI");
  write_field(IROW, ICOL, NCH, IATTR, scratch(util::format(FMT, {IVAL})));
}

void WRITGN(int32_t IROW, int32_t ICOL, int32_t NCH, int32_t IATTR, float VALUE) {
  // Both 12 and -12 are accepted, the latter left-justifying the text.
  if (std::abs(NCH) != 12) throw ProgramStop("NCH <>12 IN WRITGN");
  std::string text;
  int32_t stat = 0;
  FMTGN(1, VALUE, text, stat);
  write_field(IROW, ICOL, NCH, IATTR, text);
}

void FMTGN(int32_t MODE, float& VALUE, std::string& TEXT, int32_t& ISTAT) {
  if (MODE == 1) {
    float A = std::fabs(VALUE);
    // Magnitudes between 0.01 and 10000 and those below 1e-20 are written in F12.6; the rest are
    // written in E12.5. For example, 123.4 is fixed and 0.005 is exponential.
    bool fixed = (A > 0.01f && A < 10000.0f) || A < 1.0E-20f;
    TEXT.clear();
    if (fixed) util::edit_f(TEXT, VALUE, 12, 6);
    else util::edit_e(TEXT, VALUE, 12, 5, 1);
    ISTAT = 0;
    return;
  }
  // Any MODE other than 1 parses the first 12 characters of TEXT into VALUE, with GETVAL's status
  // in ISTAT, after putting the cursor at row 5, column 0.
  SETCUR(5, 0);
  int32_t IEND = 0;
  GETVAL(TEXT, 1, 12, IEND, VALUE, ISTAT);
}

void LJUST(std::string& TEXT, int32_t N) {
  if (static_cast<int32_t>(TEXT.size()) < N) TEXT.resize(N, ' ');
  int32_t P = 0;
  while (P < N && TEXT[P] == ' ') ++P;
  // Text that is all blank, or that already starts with a non-blank, is left as is; only the first
  // N characters are shifted.
  if (P == N || P == 0) return;
  for (int32_t i = P; i < N; ++i) TEXT[i - P] = TEXT[i];
  for (int32_t i = N - P; i < N; ++i) TEXT[i] = ' ';
}

std::string UPCASE(std::string_view S) {
  std::string out(S);
  // Only the ASCII letters a..z are changed.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace screen
