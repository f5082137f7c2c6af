// The general-file reader's dialogue: the table, an optional key word that marks where
// the data begins, a preview of the first ten lines with a column ruler, the lines to
// skip, and how numbers are cut out of each line. The reading itself is in
// general_lines.cpp.
#include <algorithm>
#include <array>
#include <cmath>

#include "data/general_read.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data {
namespace {

using detail::CutMode;
using detail::GeneralChoices;
using detail::general_line;
using screen::colors;

// A line as the screen shows it: a tab is one blank, as column pairs count it.
std::string shown(std::string_view line) {
  // Cuts the line to the 78 columns a screen row shows (columns 1 to 78) before turning tabs into
  // blanks, so a 100-character line shows only its first 78.
  std::string s(line.substr(0, std::min<size_t>(line.size(), 78)));
  std::replace(s.begin(), s.end(), '\t', ' ');
  return s;
}

// Clears rows r1 to r2 across columns 1 to 78 in the background colour. Every question and message
// on the form uses this to wipe its rows.
void blank_rows(int32_t r1, int32_t r2) { screen::FILBOX(r1, r2, 1, 78, ' ', colors().IBACK); }

// A message on row 22 after a beep, for the set-up questions.
void setup_message(int32_t col, std::string_view text) {
  screen::BEEP();
  blank_rows(22, 22);
  screen::WRITS(22, col, colors().IHILIT, text);
}

// A typed number as a whole number (v + 0.1 truncated), held inside the int range.
int32_t whole(float v) {
  // The negated test also catches NaN, which becomes -1000000000. Inside the range, 2.95 gives
  // 3.05 and truncates to 3, and a 3 held as 2.9999 still gives 3.
  if (!(v > -1.0e9f)) return -1000000000;
  if (v > 1.0e9f) return 1000000000;
  return static_cast<int32_t>(v + 0.1f);
}

// The caller's t is the field's starting value. The loop only ends when the edited value lies in
// 1..maxtab, and each refusal waits for a key and then clears row 22.
int32_t ask_table(int32_t maxtab, int32_t t) {
  const screen::ColorSet& c = colors();
  screen::WRITS(2, 1, c.ITEXT, "Enter the table number to be used ==> ");
  for (;;) {
    screen::PUTITI(2, 39, 2, c.IEDIT, c.IDONE, t);
    if (t >= 1 && t <= maxtab) return t;
    blank_rows(22, 22);
    std::string msg = "Table # must be between 1 and " + int_text(maxtab, 2) + ".  Hit any key...";
    screen::WRITS(22, 1, c.IHILIT, msg);
    screen::BEEPKY();
    blank_rows(22, 22);
  }
}

// The answer starts as 'N', and callers test only for 'Y', so any other answer counts as no.
char ask_yes_no(int32_t row, std::string_view question, int32_t col) {
  const screen::ColorSet& c = colors();
  blank_rows(row, row);
  screen::WRITS(row, 1, c.ITEXT, question);
  char ans = 'N';
  screen::PUTYN(row, col, 1, c.IEDIT, c.IDONE, ans);
  return ans;
}

// Shows line `line` on screen row `row` in the key-word search's line area.
void show_search_line(int32_t row, const std::string& line, bool hit) {
  screen::WRITS(row, 1, 78, hit ? colors().IHILIT : colors().ITEXT, shown(line));
}

// The key word holds no blank, so wherever it stands it ends by the line's last non-blank.
bool holds_keyword(const std::string& line, const std::string& word) {
  return line.find(word) != std::string::npos;
}

// The key-word search; the number of the line the user accepted, or 0 when the key word
// was not found.
int32_t keyword_search(InputLines& file) {
  const screen::ColorSet& c = colors();
  file.rewind();
  screen::WRITS(8, 1, c.ITEXT, "The following are the first 10 lines of the data:");
  std::string line;
  for (int32_t k = 1; k <= 10 && general_line(file, line); ++k) screen::WRITS(10 + k, 1, 78, c.IHILIT, shown(line));
  file.rewind();
  blank_rows(3, 3);
  screen::WRITS(3, 1, c.ITEXT, "Enter key word ==> ");
  screen::EDFLD(3, 20, 20, c.IHILIT, c.IVALUE);
  std::string word = screen::READS(3, 20, 20);
  // Only the text before the first blank is kept as the key word, which keeps holds_keyword's rule
  // true.
  word = word.substr(0, word.find(' '));
  blank_rows(11, 20);
  // number is the 1-based position of the line in the file. row climbs from 10 to 20, and after
  // that rows 11 to 20 scroll up one and each new line is written on row 20.
  int32_t number = 0, row = 10;
  while (general_line(file, line)) {
    ++number;
    if (row < 20) ++row;
    else screen::SCROLL(0, 11, 20, 1, 78, c.ITEXT);
    bool hit = holds_keyword(line, word);
    show_search_line(row, line, hit);
    if (!hit) continue;
    blank_rows(22, 22);
    screen::WRITS(22, 1, c.IHILIT, "Stop here (Y/N) ? ==> ");
    screen::SETCUR(22, 22);
    char ans = screen::ASKYN();
    blank_rows(22, 22);
    // The matching line is redrawn in plain colours whether or not it is accepted, so a refused
    // hit no longer stands out.
    show_search_line(row, line, false);
    if (ans == 'Y') return number;
  }
  // Reached when general_line stops, at the file's end or at an over-long line, with no hit
  // accepted.
  blank_rows(22, 22);
  screen::WRITS(22, 1, c.IHILIT, "Key word not found.  Hit any key...");
  screen::BEEPKY();
  blank_rows(22, 22);
  return 0;
}

// A refused or not-found search gives 0, so the question is asked again. The loop only ends on a
// 'No' (0) or an accepted line number.
int32_t ask_keyword(InputLines& file) {
  for (;;) {
    blank_rows(3, 20);
    if (ask_yes_no(3, "Do you want to search for a key word that begins data (Y/N) ==> ", 65) != 'Y')
      return 0;
    if (int32_t line = keyword_search(file)) return line;
  }
}

void draw_ruler(bool right_half) {
  const screen::ColorSet& c = colors();
  // Seven "1234567890" groups start at columns 1 to 61, and "12345678" fills 71 to 78. Row 9 puts
  // tens labels at columns 9, 19, ..., 69. In the right half, screen column 10 shows line column
  // 60, so its label is 6 instead of 1.
  for (int32_t col = 1; col <= 61; col += 10) screen::WRITS(10, col, c.ICAPT, "1234567890");
  screen::WRITS(10, 71, c.ICAPT, "12345678");
  for (int32_t k = 1; k <= 7; ++k)
    screen::WRITS(9, 10 * k - 1, 2, c.ICAPT, int_text(k + (right_half ? 5 : 0), 2));
}

// The first ten lines from the data's start; the position of the longest line's end.
size_t show_preview(InputLines& file, int32_t keyword_line, bool right_half) {
  const screen::ColorSet& c = colors();
  blank_rows(9, 20);
  // The preview starts at the key-word line, since to_keyword_line leaves that line to be read
  // next.
  detail::to_keyword_line(file, keyword_line);
  std::string head = keyword_line > 0 ? "The key word is on the " + int_text(keyword_line, 4) + " line of the file."
                                      : "The following are the first 10 lines of the data:";
  screen::WRITS(8, 1, 51, c.ITEXT, head);
  draw_ruler(right_half);
  size_t longest = 0;
  std::string line;
  for (int32_t k = 1; k <= 10 && general_line(file, line); ++k) {
    // The line's end is taken after its last non-blank, so trailing blanks don't count: "abc  "
    // gives 3.
    size_t last = line.find_last_not_of(' ');
    if (last != std::string::npos) longest = std::max(longest, last + 1);
    // The right half drops the first 50 characters, so a line of 50 characters or fewer shows
    // empty.
    std::string half = right_half ? (line.size() > 50 ? line.substr(50) : "") : line;
    screen::WRITS(10 + k, 1, 78, c.IHILIT, shown(half));
  }
  return longest;
}

void preview(InputLines& file, int32_t keyword_line) {
  bool right_half = false;
  for (;;) {
    // When every previewed line ends by column 80 there is nothing to page, so this returns at
    // once. Otherwise each 'Y' switches halves and redraws.
    if (show_preview(file, keyword_line, right_half) <= 80) return;
    std::string_view q = right_half ? "Do you want to see left half of lines (Y/N) ==> "
                                    : "Do you want to see right half of lines (Y/N) ==> ";
    if (ask_yes_no(3, q, 49) != 'Y') return;
    right_half = !right_half;
  }
}

void ask_skips(GeneralChoices& ch) {
  const screen::ColorSet& c = colors();
  blank_rows(3, 3);
  screen::WRITS(3, 1, c.ITEXT, "Skip how many lines (including current line)? (0=none) ==> ");
  screen::PUTITI(3, 59, 2, c.IEDIT, c.IDONE, ch.skip_before);
  screen::WRITS(4, 1, c.ITEXT, "After each line is read, skip how many lines before reading");
  screen::WRITS(5, 1, c.ITEXT, "the next line (0=none) ==> ");
  screen::PUTITI(5, 28, 2, c.IEDIT, c.IDONE, ch.skip_after);
  // Negative counts typed by the user are clamped to 0 after both fields are edited.
  ch.skip_before = std::max(ch.skip_before, 0);
  ch.skip_after = std::max(ch.skip_after, 0);
}

CutMode ask_mode() {
  const screen::ColorSet& c = colors();
  blank_rows(2, 7);
  screen::WRITS(2, 1, c.ITEXT, "Do you want to:  (1) Read file as-is");
  screen::WRITS(3, 18, c.ITEXT, "(2) Read selected values on each line");
  screen::WRITS(4, 18, c.ITEXT, "(3) Read selected columns on each line");
  screen::WRITS(5, 5, c.ITEXT, "(1/2/3) ? ==> ");
  int32_t mode = 0;
  for (;;) {
    // The field starts at 0, which is out of range, so a choice from 1 to 3 must be typed;
    // anything else beeps and asks again. The cast relies on CutMode's values being 1, 2 and 3.
    screen::PUTITI(5, 19, 1, c.IEDIT, c.IDONE, mode);
    if (mode >= 1 && mode <= 3) break;
    screen::BEEP();
  }
  blank_rows(2, 7);
  return static_cast<CutMode>(mode);
}

// " No items entered, do you want to quit (Y/N)? "; true to quit.
bool quit_on_nothing() {
  const screen::ColorSet& c = colors();
  screen::BEEP();
  // The prompt is drawn on row 22 across columns 0 to 79. A 'no' repaints that row in the
  // background colour.
  screen::FILBOX(22, 22, 0, 79, ' ', c.IHILIT);
  screen::WRITS(22, 17, c.IHILIT, " No items entered, do you want to quit (Y/N)? ");
  screen::SETCUR(22, 63);
  uint8_t ch = screen::ECHKEY();
  // Only Y or y quits; any other key returns to the entry.
  if (ch == 'Y' || ch == 'y') return true;
  screen::FILBOX(22, 22, 0, 79, ' ', c.IBACK);
  return false;
}

// An entry such as "2 5x" is refused whole rather than read as its leading numbers
// (status 3 is a list longer than 20, which the count checks refuse in their own words).
bool not_all_numbers(int32_t status) {
  // Status 0 is a clean entry. Status 3 passes through so that the count checks after it give
  // their own message.
  if (status == 0 || status == 3) return false;
  setup_message(27, "Entries must be numbers.");
  return true;
}

// Beyond the table's columns nothing can be stored: refused at entry.
bool too_many_for_table(size_t n, int32_t maxcol) {
  if (static_cast<int32_t>(n) <= maxcol) return false;
  setup_message(20, "Too many values - tables have " + int_text(maxcol, 1) + " columns.");
  return true;
}

void show_reading(std::string_view what, const std::vector<int32_t>& numbers, size_t count) {
  // The count is used for the text "Reading n ...". The numbers that follow can outnumber it, as
  // with pairs, where four columns follow a count of 2.
  std::string text = "Reading " + int_text(static_cast<int64_t>(count), 2) + std::string(what);
  for (int32_t n : numbers) text += int_text(n, 3);
  blank_rows(22, 22);
  screen::WRITS(22, 13, 54, colors().IHILIT, text);
}

// Mode 2 set-up; false when the user quits.
bool ask_items(GeneralChoices& ch, int32_t maxcol) {
  const screen::ColorSet& c = colors();
  screen::WRITS(2, 6, c.ITEXT, "An item is either a number or a string of characters ");
  screen::WRITS(3, 6, c.ITEXT, "separated from other strings/numbers by a comma, space or");
  screen::WRITS(4, 6, c.ITEXT, "equals sign.");
  screen::WRITS(5, 6, c.ITEXT, "Enter the values (6 max)you want to get from each line:");
  screen::WRITS(6, 43, c.ICAPT, "(Hit RETURN when ready)");
  // Each pass checks the entry in this order: non-numbers, empty (with the offer to quit), more
  // than 6, any item below 1, and more than maxcol. Up to kMaxScan numbers are scanned so an
  // over-long list can be refused.
  for (;;) {
    int32_t n = 0, st = 0;
    std::string text;
    screen::GETFLD(6, 12, 30, c.IEDIT, c.IDONE, text);
    std::array<float, detail::kMaxScan> v{};
    screen::GETVLS(text, 1, 30, v, n, detail::kMaxScan, st);
    if (not_all_numbers(st)) continue;
    if (n == 0) {
      if (quit_on_nothing()) return false;
      continue;
    }
    if (n > 6) {
      setup_message(32, "Too many values.");
      continue;
    }
    // ch.items is replaced as soon as the count passes, so a later refusal leaves the refused list
    // in it until the next try.
    ch.items.clear();
    for (int32_t k = 0; k < n; ++k) ch.items.push_back(whole(v[k]));
    // min_element is safe to dereference here because n is at least 1.
    if (*std::min_element(ch.items.begin(), ch.items.end()) < 1) {
      setup_message(22, "Item numbers must be 1 or more.");
      continue;
    }
    if (too_many_for_table(ch.items.size(), maxcol)) continue;
    show_reading(" items: ", ch.items, ch.items.size());
    return true;
  }
}

// Mode 3 set-up; false when the user quits.
bool ask_pairs(GeneralChoices& ch, int32_t maxcol) {
  const screen::HelpScreen help_screen("import-pairs");
  const screen::ColorSet& c = colors();
  screen::WRITS(1, 6, c.ITEXT, " Enter a PAIR of numbers locating each value, where the");
  screen::WRITS(2, 6, c.ITEXT, " pair is STARTING COL & ENDING COL for each value.");
  screen::WRITS(3, 6, c.ITEXT, "For example, read two values, located in columns 3-9 and");
  screen::WRITS(4, 6, c.ITEXT, "15-28.  Input should be ==>  3 9  15 28");
  screen::WRITS(5, 1, c.ITEXT, "==> ");
  for (;;) {
    int32_t n = 0, st = 0;
    // Unlike the items form, Esc on this field leaves the set-up as a quit.
    const int32_t key = screen::EDFLD(5, 5, 50, c.IEDIT, c.IDONE);
    if (key == screen::exitkey::Esc) return false;
    std::string text = screen::READS(5, 5, 50);
    std::array<float, detail::kMaxScan> v{};
    screen::GETVLS(text, 1, 50, v, n, detail::kMaxScan, st);
    if (not_all_numbers(st)) continue;
    if (n == 0) {
      if (quit_on_nothing()) return false;
      continue;
    }
    // The values must pair up, at most 6 pairs, which is 12 numbers.
    if (n % 2 != 0 || n > 12) {
      setup_message(17, " Must enter even number of values (6 pairs max)");
      continue;
    }
    std::vector<int32_t> cols;
    for (int32_t k = 0; k < n; ++k) cols.push_back(whole(v[k]));
    ch.pairs.clear();
    bool good = true;
    for (int32_t k = 0; k < n; k += 2) {
      int32_t first = cols[k], last = cols[k + 1];
      // One bad pair spoils the whole entry while every pair is still stored. For example, 3 9 is
      // 7 wide and passes, but 10 30 is 21 wide and fails. The 127 limit matches kGeneralLine.
      good = good && first >= 1 && first <= last && last <= 127 && last - first + 1 <= 15;
      ch.pairs.emplace_back(first, last);
    }
    if (!good) {
      setup_message(21, "Min col=1, max=127, max pair width=15");
      continue;
    }
    if (too_many_for_table(ch.pairs.size(), maxcol)) continue;
    show_reading(" pairs: ", cols, ch.pairs.size());
    return true;
  }
}

}  // namespace

// Uses a local report that is dropped when the call returns.
void read_general_file(InputLines& file, TableStore& store, int32_t& t, int32_t& rows, int32_t& cols) {
  ImportReport report;
  read_general_file(file, store, t, rows, cols, report);
}

void read_general_file(InputLines& file, TableStore& store, int32_t& t, int32_t& rows, int32_t& cols,
                       ImportReport& report) {
  // Every table number maps to the one store given.
  read_general_file(file, store, [&store](int32_t) -> TableStore& { return store; }, t, rows, cols, report);
}

// store is read only for its MAXTAB and MAXCOL limits. The read itself writes to the store that
// store_for gives for the chosen table.
void read_general_file(InputLines& file, const TableStore& store,
                       const std::function<TableStore&(int32_t)>& store_for, int32_t& t, int32_t& rows,
                       int32_t& cols, ImportReport& report) {
  const screen::HelpScreen help_screen("import");
  const screen::ColorSet& c = colors();
  // A file whose lines end in a bare CR is read through the wrapper, which cr_ended owns for the
  // whole call. Any other file is used as it is.
  std::unique_ptr<InputLines> cr_ended = detail::lines_with_cr_ends(file);
  InputLines& in = cr_ended ? *cr_ended : file;
  screen::FILBOX(0, 23, 0, 79, ' ', c.IBACK);
  screen::FRAMET(c.IBACK, "READ GENERAL FILE");
  GeneralChoices ch;
  // t takes the chosen table at once, so the caller sees it even if the user quits later.
  ch.table = t = ask_table(store.MAXTAB, t);
  ch.keyword_line = ask_keyword(in);
  preview(in, ch.keyword_line);
  ask_skips(ch);
  ch.mode = ask_mode();
  // rows and cols are zeroed before the mode set-up, so a quit from the items or pairs form
  // returns zeros. Mode 1 skips both forms.
  rows = cols = 0;
  if (ch.mode == CutMode::Items && !ask_items(ch, store.MAXCOL)) return;
  if (ch.mode == CutMode::Columns && !ask_pairs(ch, store.MAXCOL)) return;
  detail::read_general_lines(in, store_for(ch.table), ch, rows, cols, report);
}

}  // namespace data
