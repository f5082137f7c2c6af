// The terminal frontend on ncursesw. Curses is included here only: its macros (OK, ERR,
// TRUE, COLOR_PAIR ...) must not reach the rest of the program.
#include "platform/term_frontend.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "platform/abnormal_end.h"
#include "platform/cp437.h"
#include "platform/signals.h"
#include "platform/terminal_query.h"

namespace platform {

// ---------------------------------------------------------------------------------------
// Attributes and colours.

CellLook cell_look(uint8_t attr, bool mono) {
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  if (!mono) {
    look.fg = attr & 0x0F;
    look.bg = (attr >> 4) & 0x07;
    return look;
  }
  switch (attr & 0x77) {
    case 0x00:  // hidden
      look.fg = look.bg = 0;
      break;
    case 0x70:  // reverse video
      look.fg = 0;
      look.bg = 7;
      break;
    default:
      look.fg = (attr & 0x08) ? 15 : 7;
      look.bg = 0;
      look.underline = (attr & 0x07) == 1;
  }
  return look;
}

int ansi_colour(uint8_t pc_colour) {
  static constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfPc[pc_colour & 7] + ((pc_colour & 8) ? 8 : 0);
}

int colour_pair(uint8_t fg, uint8_t bg, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Sixteen: return 1 + (fg & 15) * 16 + (bg & 15);
    case ColourDepth::Eight: return 1 + (fg & 7) * 8 + (bg & 7);
    default: return 0;
  }
}

TermStyle term_style(CellLook look, ColourDepth depth) {
  TermStyle style;
  style.blink = look.blink;
  style.underline = look.underline;
  style.pair = colour_pair(look.fg, look.bg, depth);
  if (depth != ColourDepth::Sixteen) style.bold = (look.fg & 8) != 0;
  if (depth == ColourDepth::None) style.reverse = look.bg != 0;
  return style;
}

// ---------------------------------------------------------------------------------------
// Keys.

std::optional<Key> key_from_char(char32_t ch) {
  if (ch == '\r' || ch == '\n') return Key{13, 0};
  if (ch == 8 || ch == 127) return Key{8, 0};
  if (ch == 0) return std::nullopt;
  if (ch < 127) return Key{static_cast<uint8_t>(ch), 0};
  uint8_t code = unicode_to_cp437(ch);
  if (code == 0) return std::nullopt;
  return Key{code, 0};
}

std::optional<Key> key_from_name(std::string_view name) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {"KEY_UP", {0, scan::Up}},         {"KEY_DOWN", {0, scan::Down}},
      {"KEY_LEFT", {0, scan::Left}},     {"KEY_RIGHT", {0, scan::Right}},
      {"KEY_PPAGE", {0, scan::PgUp}},    {"KEY_NPAGE", {0, scan::PgDn}},
      {"KEY_HOME", {0, scan::Home}},     {"KEY_END", {0, scan::End}},
      {"KEY_IC", {0, scan::Ins}},        {"KEY_DC", {0, scan::Del}},
      {"KEY_BTAB", {0, scan::ShiftTab}}, {"KEY_BACKSPACE", {8, 0}},
      {"KEY_ENTER", {13, 0}},
      // the keypad with Num Lock off, and the Find/Select keys of vt220-style keyboards
      {"KEY_A1", {0, scan::Home}},       {"KEY_A3", {0, scan::PgUp}},
      {"KEY_C1", {0, scan::End}},        {"KEY_C3", {0, scan::PgDn}},
      {"KEY_FIND", {0, scan::Home}},     {"KEY_SELECT", {0, scan::End}},
      // terminfo's extended names for the Ctrl-modified cursor keys
      {"kLFT5", {0, scan::CtrlLeft}},    {"kRIT5", {0, scan::CtrlRight}},
      {"kEND5", {0, scan::CtrlEnd}},
  };
  for (const Named& n : kNamed)
    if (n.name == name) return n.key;
  // KEY_F(1) .. KEY_F(12)
  if (name.starts_with("KEY_F(") && name.ends_with(")")) {
    std::string_view digits = name.substr(6, name.size() - 7);
    int f = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      f = f * 10 + (c - '0');
    }
    if (!digits.empty() && f >= 1 && f <= 10)
      return Key{0, static_cast<uint8_t>(scan::F1 + f - 1)};
    if (!digits.empty() && (f == 11 || f == 12))
      return Key{0, f == 11 ? scan::F11 : scan::F12};
  }
  return std::nullopt;
}

std::span<const KeySequence> extra_key_sequences() {
  static constexpr KeySequence kSequences[] = {
      // Ctrl-cursor keys: xterm and its followers, older xterm, rxvt
      {"\x1b[1;5D", {0, scan::CtrlLeft}}, {"\x1b[1;5C", {0, scan::CtrlRight}},
      {"\x1b[1;5F", {0, scan::CtrlEnd}},  {"\x1b[5D", {0, scan::CtrlLeft}},
      {"\x1b[5C", {0, scan::CtrlRight}},  {"\x1b[4;5~", {0, scan::CtrlEnd}},
      {"\x1bOd", {0, scan::CtrlLeft}},    {"\x1bOc", {0, scan::CtrlRight}},
      {"\x1b[8^", {0, scan::CtrlEnd}},
      // cursor keys in both cursor-key modes
      {"\x1b[A", {0, scan::Up}},          {"\x1b[B", {0, scan::Down}},
      {"\x1b[C", {0, scan::Right}},       {"\x1b[D", {0, scan::Left}},
      {"\x1bOA", {0, scan::Up}},          {"\x1bOB", {0, scan::Down}},
      {"\x1bOC", {0, scan::Right}},       {"\x1bOD", {0, scan::Left}},
      // Home and End as the various terminals send them
      {"\x1b[H", {0, scan::Home}},        {"\x1b[F", {0, scan::End}},
      {"\x1bOH", {0, scan::Home}},        {"\x1bOF", {0, scan::End}},
      {"\x1b[1~", {0, scan::Home}},       {"\x1b[4~", {0, scan::End}},
      {"\x1b[7~", {0, scan::Home}},       {"\x1b[8~", {0, scan::End}},
      // the editing block
      {"\x1b[2~", {0, scan::Ins}},        {"\x1b[3~", {0, scan::Del}},
      {"\x1b[5~", {0, scan::PgUp}},       {"\x1b[6~", {0, scan::PgDn}},
      // function keys: vt100 style F1-F4, then the vt220 numbering
      {"\x1bOP", {0, scan::F1}},          {"\x1bOQ", {0, scan::F2}},
      {"\x1bOR", {0, scan::F3}},          {"\x1bOS", {0, scan::F4}},
      {"\x1b[11~", {0, scan::F1}},        {"\x1b[12~", {0, scan::F2}},
      {"\x1b[13~", {0, scan::F3}},        {"\x1b[14~", {0, scan::F4}},
      {"\x1b[15~", {0, scan::F5}},        {"\x1b[17~", {0, scan::F6}},
      {"\x1b[18~", {0, scan::F7}},        {"\x1b[19~", {0, scan::F8}},
      {"\x1b[20~", {0, scan::F9}},        {"\x1b[21~", {0, scan::F10}},
      {"\x1b[23~", {0, scan::F11}},       {"\x1b[24~", {0, scan::F12}},
      {"\x1b[Z", {0, scan::ShiftTab}},
  };
  return kSequences;
}

std::optional<Key> key_from_sequence(std::string_view sequence) {
  for (const KeySequence& ks : extra_key_sequences())
    if (ks.sequence == sequence) return ks.key;
  return std::nullopt;
}

std::string small_terminal_notice(int cols, int rows) {
  if (cols >= kCols && rows >= kRows) return {};
  return "Terminal is " + std::to_string(cols) + "x" + std::to_string(rows) +
         ": MIRADOX needs 80x25";
}

// ---------------------------------------------------------------------------------------
// Terminal ownership: curses is ended on every way out of the program.

namespace {

SCREEN* g_screen = nullptr;
std::atomic<bool> g_curses_active{false};
std::atomic<bool> g_kitty_images{false};

// Where the terminal is written: standard output, or the controlling terminal itself
// when standard output is piped elsewhere.
int g_out_fd = STDOUT_FILENO;

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(g_out_fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void restore_terminal() {
  if (!g_curses_active.exchange(false)) return;
  if (g_kitty_images.exchange(false)) write_all(kKittyDeleteImages);
  endwin();
}

// What a code page 437 byte shows where the terminal cannot show its Unicode form
// (a locale without UTF-8): line drawing as ASCII, everything else as "?".
char ascii_fallback(uint8_t code) {
  if (code == 179 || code == 186) return '|';
  if (code == 196 || code == 205) return '-';
  if (code >= 180 && code <= 218) return '+';
  if ((code >= 176 && code <= 178) || (code >= 219 && code <= 223) || code == 254) return '#';
  return '?';
}

bool shows_as_one_cell(char32_t cp) { return ::wcwidth(static_cast<wchar_t>(cp)) == 1; }

// A cell's pixel size from the terminal, or a typical 10 x 20 when it does not say.
void cell_pixels(int cols, int rows, int& width, int& height) {
  width = 10;
  height = 20;
  winsize ws{};
  if (::ioctl(g_out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 &&
      cols > 0 && rows > 0) {
    width = std::max(1, ws.ws_xpixel / cols);
    height = std::max(1, ws.ws_ypixel / rows);
  }
}

constexpr int kOwnKeyBase = 0x2000;  // curses codes for the sequences taught here
constexpr auto kPollPresentInterval = std::chrono::milliseconds(50);

}  // namespace

// ---------------------------------------------------------------------------------------
// TermFrontend.

// The terminal's output stream: standard output when it is the terminal, else the
// controlling terminal, so that the size and the graphics answer come from the terminal.
static FILE* terminal_output() {
  if (isatty(STDOUT_FILENO)) return stdout;
  FILE* tty = std::fopen("/dev/tty", "w");
  return tty ? tty : stdout;
}

TermFrontend::TermFrontend(const Video& video)
    : video_(video), out_(terminal_output()),
      raster_view_(choose_graphics(terminal_identity_from_env(), STDIN_FILENO, fileno(out_))) {
  if (g_curses_active) throw std::runtime_error("the terminal is already in use");
  g_out_fd = fileno(out_);
  std::setlocale(LC_CTYPE, "");  // wide characters only; numbers keep the C conventions
  g_screen = newterm(nullptr, out_, stdin);
  if (!g_screen) throw std::runtime_error("cannot drive this terminal (check TERM)");
  set_term(g_screen);
  g_curses_active = true;
  static std::once_flag atexit_once;
  std::call_once(atexit_once, [] { std::atexit(restore_terminal); });
  // SIGINT, SIGTERM and SIGHUP reach the key wait (platform/signals.h); an abort or a
  // crash gives the terminal back on its way out.
  at_abnormal_end(restore_terminal);
  watch_signals();

  raw();  // Ctrl-C, Ctrl-Z and Ctrl-Y arrive as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);

  if (has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS > 256) depth_ = ColourDepth::Sixteen;
    else if (COLORS >= 8) depth_ = ColourDepth::Eight;
    const int shades = depth_ == ColourDepth::Sixteen ? 16 : 8;
    for (int fg = 0; fg < shades && depth_ != ColourDepth::None; ++fg)
      for (int bg = 0; bg < shades; ++bg) {
        int pair = colour_pair(static_cast<uint8_t>(fg), static_cast<uint8_t>(bg), depth_);
        if (pair < COLOR_PAIRS)
          init_pair(static_cast<short>(pair), static_cast<short>(ansi_colour(fg)),
                    static_cast<short>(ansi_colour(bg)));
      }
  }
  for (int c = 0; c < 256; ++c) {
    char32_t cp = cp437_to_unicode(static_cast<uint8_t>(c));
    glyphs_[c] = shows_as_one_cell(cp) ? cp : ascii_fallback(static_cast<uint8_t>(c));
  }
  define_extra_keys();
  forget_screen();
}

TermFrontend::~TermFrontend() {
  restore_terminal();
  if (g_screen) delscreen(g_screen);
  g_screen = nullptr;
  if (out_ != stdout) std::fclose(out_);
  g_out_fd = STDOUT_FILENO;
}

void TermFrontend::define_extra_keys() {
  int code = kOwnKeyBase;
  for (const KeySequence& ks : extra_key_sequences()) {
    std::string seq(ks.sequence);
    int existing = key_defined(seq.c_str());
    if (existing == 0 && define_key(seq.c_str(), code) == OK) {
      own_keys_.emplace_back(code++, ks.key);
    } else if (existing > 0) {
      // the terminal description knows it; keep our meaning where its name has none
      const char* name = keyname(existing);
      if (!name || !key_from_name(name)) own_keys_.emplace_back(existing, ks.key);
    }
  }
}

std::optional<Key> TermFrontend::function_key(int code) const {
  for (const auto& [own, key] : own_keys_)
    if (own == code) return key;
  const char* name = keyname(code);
  return name ? key_from_name(name) : std::nullopt;
}

// Blocks until the keyboard has something or a watched signal arrived; false when the
// keyboard is gone (end of input, a hung-up terminal).
bool TermFrontend::wait_for_input() {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
  const nfds_t n = fds[1].fd >= 0 ? 2 : 1;
  if (::poll(fds, n, -1) < 0) return true;  // interrupted: look again
  return !(fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) || (fds[0].revents & POLLIN);
}

std::optional<Key> TermFrontend::read_key(bool wait) {
  // Never blocking inside curses: the wait is a poll that a signal also ends.
  nodelay(stdscr, TRUE);
  for (;;) {
    if (const int sig = pending_termination()) terminate_by(sig, restore_terminal);
    if (take_interrupt()) return Key{ctrl::C, 0};
    wint_t wc = 0;
    errno = 0;
    int rc = wget_wch(stdscr, &wc);
    if (rc == ERR) {
      if (!wait) return std::nullopt;
      if (wait_for_input() || pending_termination()) continue;
      run_termination_hook();  // unsaved work is kept as after a hang-up
      throw std::runtime_error("keyboard input has ended");
    }
    if (rc == KEY_CODE_YES) {
      if (wc == KEY_RESIZE) {
        forget_screen();
        present();
        continue;
      }
      if (auto key = function_key(static_cast<int>(wc))) return key;
      continue;  // a key with no meaning here
    }
    if (auto key = key_from_char(static_cast<char32_t>(wc))) return key;
  }
}

Key TermFrontend::wait_key() {
  present();
  return *read_key(true);
}

std::optional<Key> TermFrontend::poll_key() {
  // A program that polls while it works still shows its progress, at a modest rate.
  if (video_.generation() != presented_generation_ &&
      std::chrono::steady_clock::now() - last_present_ >= kPollPresentInterval)
    present();
  return read_key(false);
}

void TermFrontend::beep(bool) { ::beep(); }

void TermFrontend::suspend() {
  if (g_kitty_images.exchange(false)) write_all(kKittyDeleteImages);
  def_prog_mode();
  endwin();
}

void TermFrontend::resume() {
  take_interrupt();  // a Ctrl-C meant for the child
  reset_prog_mode();
  forget_screen();
  present();
}

void TermFrontend::forget_screen() {
  shown_valid_ = false;
  raster_view_.forget();
  clearok(curscr, TRUE);
}

void TermFrontend::present() {
  int rows = getmaxy(stdscr), cols = getmaxx(stdscr);
  if (rows != term_rows_ || cols != term_cols_) {
    term_rows_ = rows;
    term_cols_ = cols;
    forget_screen();
  }
  if (video_.graphics()) {
    present_graphics();
  } else {
    if (showing_graphics_) leave_graphics();
    present_text();
    wrefresh(stdscr);
  }
  presented_generation_ = video_.generation();
  last_present_ = std::chrono::steady_clock::now();
}

void TermFrontend::draw_cell(int row, int col, Cell cell) {
  TermStyle style = term_style(cell_look(cell.attr, mono_), depth_);
  if (style.pair >= COLOR_PAIRS) style.pair = colour_pair(0, 7, depth_);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.underline) attrs |= A_UNDERLINE;
  if (style.reverse) attrs |= A_REVERSE;
  wchar_t text[2] = {static_cast<wchar_t>(glyphs_[cell.ch]), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, static_cast<short>(style.pair), nullptr);
  mvwadd_wch(stdscr, row, col, &cc);
}

void TermFrontend::present_text() {
  const bool mono = video_.mode() == kModeMonoText;
  if (mono != mono_ || video_.mode() != shown_mode_) shown_valid_ = false;
  mono_ = mono;
  shown_mode_ = video_.mode();
  const bool fits = term_rows_ >= kRows && term_cols_ >= kCols;
  if (!shown_valid_ || !fits) werase(stdscr);
  const int rows = std::min(kRows, term_rows_), cols = std::min(kCols, term_cols_);
  const auto& cells = video_.cells();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const Cell& cell = cells[r * kCols + c];
      if (!shown_valid_ || !fits || cell != shown_[r * kCols + c]) draw_cell(r, c, cell);
    }
  shown_ = cells;
  // The notice covers a row of the screen, so a small terminal is redrawn whole each time.
  shown_valid_ = fits;
  if (!fits) draw_notice();
  place_cursor();
}

void TermFrontend::draw_notice() {
  std::string notice = small_terminal_notice(term_cols_, term_rows_);
  if (notice.empty() || term_rows_ < 1) return;
  notice.resize(static_cast<size_t>(std::max(term_cols_, 0)), ' ');  // the whole row
  wattr_set(stdscr, A_REVERSE, 0, nullptr);
  mvwaddnstr(stdscr, term_rows_ - 1, 0, notice.c_str(), static_cast<int>(notice.size()));
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

void TermFrontend::place_cursor() {
  int r = video_.cursor_row(), c = video_.cursor_col();
  bool visible = r >= 0 && r < kRows && c >= 0 && c < kCols && r < term_rows_ &&
                 c < term_cols_ && !(term_rows_ < kRows && r == term_rows_ - 1);
  curs_set(visible ? 1 : 0);
  if (visible) wmove(stdscr, r, c);
}

void TermFrontend::leave_graphics() {
  if (g_kitty_images.exchange(false)) write_all(kKittyDeleteImages);
  showing_graphics_ = false;
  forget_screen();  // the full repaint also wipes sixel and iTerm2 pictures
}

void TermFrontend::present_graphics() {
  if (!showing_graphics_) {
    showing_graphics_ = true;
    forget_screen();
  }
  curs_set(0);
  const Raster& raster = video_.raster();
  const GraphicsProtocol protocol = raster_view_.protocol();
  int cell_w = 0, cell_h = 0;
  cell_pixels(term_cols_, term_rows_, cell_w, cell_h);
  // An image keeps off the last row: a sixel picture that reaches it scrolls the screen.
  int rows = protocol == GraphicsProtocol::Symbols ? term_rows_ : term_rows_ - 1;
  ViewSize size = fit_display(term_cols_, std::max(rows, 1),
                              static_cast<double>(cell_h) / static_cast<double>(cell_w));
  if (!raster_view_.needs_redraw(raster, size)) {
    wrefresh(stdscr);
    return;
  }
  werase(stdscr);
  if (protocol == GraphicsProtocol::Symbols) {
    const bool braille = shows_as_one_cell(U'\u2801');
    std::vector<SymbolCell> cells = braille_cells(raster, size);
    for (int r = 0; r < size.rows; ++r)
      for (int c = 0; c < size.cols; ++c) {
        const SymbolCell& sc = cells[static_cast<size_t>(r) * size.cols + c];
        TermStyle style = term_style(CellLook{sc.fg, sc.bg, false, false}, depth_);
        if (style.pair >= COLOR_PAIRS) style.pair = 0;
        attr_t attrs = style.bold ? A_BOLD : A_NORMAL;
        char32_t ch = braille || sc.ch == U' ' ? sc.ch : U'#';
        wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
        cchar_t cc;
        setcchar(&cc, text, attrs, static_cast<short>(style.pair), nullptr);
        mvwadd_wch(stdscr, r, c, &cc);
      }
    wrefresh(stdscr);
  } else {
    wrefresh(stdscr);
    std::string out = "\x1b" "7\x1b[1;1H";  // save the cursor, go to the top left corner
    if (protocol == GraphicsProtocol::Kitty) {
      out.insert(0, kKittyDeleteImages);
      g_kitty_images = true;
    }
    out += image_sequence(raster, protocol, size, cell_w, cell_h);
    out += "\x1b" "8";  // back to where curses believes the cursor is
    write_all(out);
  }
  raster_view_.mark_shown(raster, size);
}

}  // namespace platform
