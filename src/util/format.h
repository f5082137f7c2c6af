// The formatted-record engine: run-time edit lists (I, F, E with 1P, A, X, literals,
// repeat counts and groups) for output and input, and free-form (list-directed) records.
// Numbers never pass through the C locale, so output is the same on every machine.
//
// Rules shared by all number edits:
// - Rounding is to the nearest decimal of the exact binary value; an exact tie (2.25 to
//   one decimal) rounds away from zero, as the classic runtime does: 2.25 in F5.1 is "  2.3".
// - Floats are widened to double before editing (0.01f in 1PE12.5 is " 1.00000E-02").
// - A value that is exactly zero never shows a minus sign, whatever the sign bit says; a
//   small negative value that rounds to zero keeps it ("-0.0" in F5.1 for -0.01), so the
//   text still tells that the value was negative.
// - The zero before the decimal point is dropped when the field is too narrow for it
//   (0.5 in F2.1 is ".5"); a value that still does not fit fills the field with asterisks.
// - E editing writes the exponent as E+nn; one of magnitude above 99 is written in the
//   classic three-digit form without the letter (1.000000+100).
// - Infinity and NaN are written right-aligned as "Inf", "-Inf" (or "Infinity",
//   "-Infinity" when there is room) and "NaN"; both readers accept these texts back.
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace util {

// One value of a record.
using Item = std::variant<int32_t, float, double, bool, std::string_view>;
// Where formatted reading puts one field (see read_formatted).
using ItemOut = std::variant<int32_t*, float*, std::string*>;

// Formats `items` by an edit list such as "(I4,3X,1P,10E14.6)" or "(6(1X,'\',A12))".
// Returns one string per record (no line ends). When the items run out, output stops at
// the next data edit descriptor (literals and blanks before it are still written), and
// a group is not begun again for a further repetition; so "(6(1X,'\',A12))" writes 14
// characters per text, and " \" when there are no texts at all. An edit list that runs out
// of descriptors with items left starts a new record and goes back to its last top-level
// group (or its start), as the classic rules say. A value too wide for its field fills
// the field with asterisks. Descriptors: Iw[.m], Fw.d, Ew.d[Ee], kP, Aw, A, Lw, nX,
// 'literal' or "literal", "/" (new record), ":" (stop when no items are left),
// repeat counts (20I3) and groups n(...); widths up to 255. A scale factor kP holds for
// the rest of the list, also when it is reused, and classically scales F edits too
// ("(1P,F6.2)" shows 1.5 as " 15.00"). An I edit of a real truncates toward zero;
// F and E edits of an integer edit its value. A malformed edit list, or a text item
// meeting a number edit (or the reverse), throws std::invalid_argument: both are
// programming errors.
// Aw writes the first w characters of a longer text and pads a shorter one with blanks
// on the right (the program's texts are fixed-width, so this is the case that matters).
std::vector<std::string> format_records(std::string_view edit_list, std::span<const Item> items);
// The first (usually only) record.
std::string format(std::string_view edit_list, std::initializer_list<Item> items);

// Single edits, appended to `out`, for hot loops that need no parsing of an edit list.
void edit_i(std::string& out, int64_t value, int width);
// Iw as a text of its own, for numbers set into screen lines.
inline std::string i_text(int64_t value, int width) {
  std::string s;
  edit_i(s, value, width);
  return s;
}                          // Iw
// Iw where the value fits, else all its digits: a count shown on a screen is never cut
// to asterisks, it widens its field to the right instead.
inline std::string count_text(int64_t value, int width) {
  std::string s = i_text(value, width);
  return s.find('*') == std::string::npos ? s : std::to_string(value);
}
void edit_f(std::string& out, double value, int width, int decimals);             // Fw.d
// The significant digits a table keeps of a number: a 32-bit real holds 7.
inline constexpr int kTableDigits = 7;
// A whole number in full, its digits after the first kTableDigits rounded (ties away
// from zero) and written as zeros: a real holding 1e19 is 9999999980506447872, whose
// last digits nobody typed, and reads "10000000000000000000". `value` must be finite
// and whole.
std::string whole_number_text(double value);
void edit_e(std::string& out, double value, int width, int decimals, int scale);  // kPEw.d

namespace detail {
// One descriptor of a parsed edit list (a group holds its own list).
struct EditNode {
  enum class Kind { Int, Fixed, Exp, Alpha, Logical, Blanks, Literal, Slash, Colon, Scale, Group };
  Kind kind = Kind::Blanks;
  int repeat = 1;
  int width = 0;            // 0 for A without a width
  int decimals = 0;         // d of Fw.d, Ew.d; m of Iw.m
  int exponent_digits = 0;  // e of Ew.dEe (0: the classic default)
  int scale = 0;            // k of kP
  std::string text;         // literal text
  std::vector<EditNode> children;
};
}  // namespace detail

// An edit list parsed once, for records written or read many times with the same list
// (the DATA file's row records). Same rules as format_records and read_formatted.
class EditList {
 public:
  explicit EditList(std::string_view edit_list);  // throws std::invalid_argument
  std::vector<std::string> records(std::span<const Item> items) const;
  // Appends each record followed by `line_end` to `out`.
  void append_records(std::string& out, std::span<const Item> items,
                      std::string_view line_end) const;
  bool read(std::string_view record, std::span<const ItemOut> outs) const;

 private:
  std::vector<detail::EditNode> nodes_;
  size_t reversion_ = 0;  // the top-level node a reused list starts from
};

// Free-form writing: every record starts with one blank, items are separated by one
// blank, integers take 11 columns, reals 15 (six decimals when 1 to 7 digits stand
// before the point, else one digit, six decimals and a signed two-digit exponent;
// zero in exponent form), logicals one column T or F, texts as they are; an item that
// would make the record reach column 80 starts a new record with its separating blank.
// The blank that starts a record is the first item's separator: 40 is written as
// " " followed by 40 in 11 columns. An item longer than a record gets a record of its own.
class FreeFormWriter {
 public:
  void add(const Item& item);
  void add(std::initializer_list<Item> items) {
    for (const Item& i : items) add(i);
  }
  // The records written so far (without line ends); the last one may be open.
  const std::vector<std::string>& records() const { return records_; }

 private:
  void add_text(std::string_view text);
  std::vector<std::string> records_;
};
// The records of one free-form statement; a statement without items writes one
// record holding the starting blank.
std::vector<std::string> free_form(std::initializer_list<Item> items);
// The 15-column free-form text of a real (as FreeFormWriter writes it, without separator).
std::string free_form_real(double value);

// Lines of an input file, line ends (CR LF or LF) removed. A DOS end-of-file mark
// (Ctrl-Z, code 26) ends the input.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual bool next_line(std::string& line) = 0;
  // The next line as a view that holds until the source is next read or rewound: by
  // default of a copy kept here; a source that holds the text can show it where it lies.
  virtual bool next_view(std::string_view& line);

 private:
  std::string held_;
};

// Lines from an in-memory text.
class StringLines : public LineSource {
 public:
  explicit StringLines(std::string_view text) : text_(text) {}
  bool next_line(std::string& line) override;

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Lines of an input stream (not closed here), of any length.
class StreamLines : public LineSource {
 public:
  explicit StreamLines(std::istream& in) : in_(in) {}
  bool next_line(std::string& line) override;
  bool failed() const { return failed_; }

 private:
  std::istream& in_;
  bool done_ = false;
  bool failed_ = false;
};

enum class ReadStatus { Ok, End, Error };

// Free-form reading: items separated by blanks, tabs or commas, across lines (a run of
// separators counts as one; there are no null items or repeat counts). As with the
// classic list-directed READ, every statement starts on a fresh record: call
// begin_statement() before the items of each statement; what is left of the record
// of the previous statement is skipped.
// Reals may be written 1, 1.5, -1.5E2, 1.5D0, 1.5+3, .5 or 5. (and Inf, NaN); an integer
// item must be an integer ("3.0" is an Error, as in the classic runtime); a logical is
// T or F, optionally after a period, whatever follows (.TRUE., .F., true). An item that
// is not of its kind is an Error and is consumed; the end of the input is End.
class FreeFormReader {
 public:
  explicit FreeFormReader(LineSource& lines) : lines_(lines) {}
  void begin_statement();
  ReadStatus read(int32_t& value);
  ReadStatus read(float& value);
  ReadStatus read(bool& value);  // T or F (.TRUE./.FALSE. too)
  ReadStatus skip();             // takes one item whatever it holds (number, asterisks)
  // The next whole record as text, for formatted records mixed with free-form ones.
  // Like any statement it starts on a fresh record.
  ReadStatus read_record(std::string& record);
  // The number of lines taken from the source so far (the line of the last item).
  long line_number() const { return line_no_; }

 private:
  bool next_token(std::string_view& token);
  bool to_item();               // to the next item's first character; false at the end
  std::string_view take_item();  // the item from there to its end
  LineSource& lines_;
  std::string_view line_;  // the source's view: it holds until the next line is taken
  size_t pos_ = 0;
  bool have_line_ = false;  // line_ holds the record the current statement is reading
  long line_no_ = 0;
};

// Formatted reading of one record by an edit list with I, F, E, A, X descriptors:
// fields are taken by column; a record shorter than the list reads as blank-padded.
// Each output points at an int32_t, float, or std::string (A fields).
// Blanks in a number field are ignored and a blank field reads as 0. An F or E field
// without a decimal point has d implied decimals (107 in F8.3 reads as 0.107); a scale
// factor kP divides a field without an exponent by 10^k. A literal or nX skips its width;
// "/" and a reused list go on in a blank record. A without a width takes the rest of the
// record. An I field into a float stores its value; an F or E field into an int32_t
// truncates toward zero. Returns false on a field that is not a number or does not fit
// its output; a text field meeting a number output (or the reverse) throws
// std::invalid_argument.
bool read_formatted(std::string_view record, std::string_view edit_list,
                    std::span<const ItemOut> outs);

}  // namespace util
