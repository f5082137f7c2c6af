// FILSUM, the directory listing: a request screen in a window (a DOS file
// pattern, or F9 to change the directory), the search, and the list from which a
// name is picked. Search failures (a mistyped path, a directory that cannot be read,
// another drive) are shown on the window and the user edits the request again.
#include "data/filsum.h"
#include "data/report.h"
#include "screen/screen.h"

namespace data {
namespace {

using detail::ListEnd;
using detail::ListWindow;

constexpr uint8_t kDoubleLine = 205;

// The current directory in 36 cells; a longer one shows its end after a mark.
std::string dir_shown(const util::Text<48>& dir) {
  std::string_view d = dir.trimmed();
  if (d.size() <= 36) return std::string(d);
  return static_cast<char>(platform::kCutMark) + std::string(d.substr(d.size() - 35));
}

void draw_request_screen(const ListWindow& w, util::Text<48>& DIR) {
  const int32_t M = w.M();
  int32_t st = 0;
  platform::GETCD(DIR, st);
  screen::FILBOX(w.R0 + 1, w.R1 - 1, w.C0, w.C1, ' ', w.IWIN);
  screen::WRITS(w.R0 + 1, w.C0 + 1, w.IWIN, "Cur dir=");
  screen::WRITS(w.R0 + 1, w.C0 + 10, 36, w.IWIN, st == 0 ? dir_shown(DIR) : "(cannot be read)");
  screen::WRITS(w.R0 + 2, w.C0 + 1, w.IWIN, "Dir cmd=");
  screen::WRITS(w.R0 + 7, M - 17, w.IWIN, "Input DIR request (path optional)");
  screen::WRITS(w.R0 + 8, M - 15, w.IWIN, "e.g.:  A:   A:*.*   C:\\QAZ\\*.*");
  screen::FILBOX(w.R1, w.R1, w.C0 + 1, w.C1 - 1, kDoubleLine, w.IWIN);
  screen::WRITS(w.R1, M - 23, w.IWIN, "Return when ready, Esc to exit, F9 change dir");
}

void show_request(const ListWindow& w, const util::Text<48>& request) {
  screen::WRITS(w.R0 + 2, w.C0 + 10, 36, w.IWIN, request.view());
}

// The request field edited; the exit key.
int32_t edit_request(const ListWindow& w, util::Text<48>& request) {
  const int32_t col = w.M() - 24;
  screen::WRITS(w.R0 + 9, col, 48, w.IFLD, request.view());
  int32_t key = screen::EDFLD(w.R0 + 9, col, 48, w.IFLD, w.IFLD);
  std::string text = screen::READS(w.R0 + 9, col, 48);
  request = text;
  complete_request(request, true);
  show_request(w, request);
  return key;
}

std::string search_failure(int32_t status) {
  switch (status) {
    case platform::dosstat::NoMoreFiles:
      return "No files found - hit any key";
    case platform::dosstat::PathNotFound:
      return "Path not found - hit any key";
    case platform::dosstat::AccessDenied:
      return "Access denied - hit any key";
    default:
      return "Search failed (" + int_text(status, 2) + ") - hit any key";
  }
}

// Searches for the request (the second completion pass when nothing matched) and lists
// what it found; Again when the user is to edit the request again.
ListEnd list_request(const ListWindow& w, util::Text<48>& request, std::span<ListedName> room,
                     FileName& picked) {
  screen::FILBOX(w.R0 + 7, w.R0 + 10, w.C0, w.C1, ' ', w.IWIN);
  platform::DirSearch search;
  util::Text<8> date;
  util::Text<5> time;
  int32_t size = 0, st = 0;
  ListedName found;
  platform::FNDFIL(request.view(), 0, 1, found.shown, date, time, size, st, search);
  if (st == platform::dosstat::NoMoreFiles && complete_request(request, false)) {
    show_request(w, request);
    platform::FNDFIL(request.view(), 0, 1, found.shown, date, time, size, st, search);
    // The request was no directory after all: nothing matched it.
    if (st != 0) st = platform::dosstat::NoMoreFiles;
  }
  if (st != 0) {
    detail::window_message(w, search_failure(st));
    return ListEnd::Again;
  }
  size_t count = 0;
  while (st == 0 && count < room.size()) {
    room[count] = {found.shown, search.full_name};
    ++count;
    platform::FNDFIL(request.view(), 0, 0, found.shown, date, time, size, st, search);
  }
  // st == 0 here means one more name is waiting in the search: step back to it.
  const bool more = st == 0;
  if (more) --search.next;
  return detail::browse_names(w, room, count, more, search, request, picked);
}

}  // namespace

namespace detail {

void window_message(const ListWindow& w, std::string_view text) {
  const int32_t len = static_cast<int32_t>(text.size());
  screen::WRITS(w.R0 + 7, w.M() - len / 2, len, w.IWIN, text);
  screen::BEEP();
  screen::GETKEY();
  screen::FILBOX(w.R0 + 7, w.R0 + 7, w.C0, w.C1, ' ', w.IWIN);
}

}  // namespace detail

void FILSUM(util::Text<48>& DIR, int32_t IFLD, int32_t IWIN, int32_t ICUR,
            std::span<ListedName> room, int32_t R0, int32_t R1, int32_t C0, int32_t C1,
            bool close, FileName& PICKED, int32_t& ISTAT) {
  if (C1 - C0 < 47) {
    screen::CLS();
    free_line({" ***** Error - FILSUM window too narrow"});
    free_line({" left=", C0});
    free_line({" right=", C1});
    throw screen::ProgramStop(" IN FILSUM");
  }
  const screen::Toolkit& t = screen::tk();
  if (t.init_marker != screen::kInitMarker || t.level < 340)
    throw screen::ProgramStop("IOINIT NOT CALLED OR IN FILSUM VER<330");
  const ListWindow w{R0, R1, C0, C1, IFLD, IWIN, ICUR};
  ISTAT = 0;
  util::Text<48> request;
  screen::WINDOW(R0, R1, C0 - 1, C1 + 1, IWIN, nullptr, 0);
  screen::WRITS(R0, w.M() - 7, IWIN, " FILE SUMMARY ");
  ListEnd end = ListEnd::Again;
  while (end == ListEnd::Again) {
    draw_request_screen(w, DIR);
    int32_t key = edit_request(w, request);
    while (key != screen::exitkey::Esc && key != screen::exitkey::Return && key != screen::exitkey::F9) {
      screen::BEEP();
      key = edit_request(w, request);
    }
    if (key == screen::exitkey::Esc) {
      screen::WINDOW(R0, R1, C0 - 1, C1 + 1, IWIN, nullptr, 1);
      return;
    }
    if (key == screen::exitkey::F9) {
      int32_t st = 0;
      CHANGE(R0, R1, C0, C1, DIR, st, IFLD, IWIN);
      continue;
    }
    end = list_request(w, request, room, PICKED);
  }
  if (end == ListEnd::Picked) ISTAT = 1;
  if (close) screen::WINDOW(R0, R1, C0 - 1, C1 + 1, IWIN, nullptr, 1);
}

}  // namespace data
