// The list browser of the directory listing: pages of names in three columns, a bar
// moved with the arrows, PgDn/PgUp between pages, Return to pick. When every name fits
// the room the list is sorted and pages go both ways; otherwise the names come in
// directory order as the search gives them, page after page (PgDn only), and nothing
// is stored past the room's end.
#include <algorithm>
#include <vector>

#include "data/filsum.h"
#include "screen/screen.h"

namespace data::detail {
namespace {

constexpr uint8_t kDoubleLine = 205;

// Where a page's names come from.
class NameSource {
 public:
  // When every name fit the room, the room is sorted once here, and pages are simply slices of it.
  NameSource(std::span<ListedName> room, size_t count, bool more, platform::DirSearch& search,
             const util::Text<48>& request)
      : room_(room), count_(count), more_(more), search_(search), request_(request) {
    if (!more_) sort_room();
  }
  bool sorted() const { return !more_; }

  // Fills page k (size `per_page`); true when it holds the last name.
  bool page(size_t k, size_t per_page, std::vector<ListedName>& out) {
    out.clear();
    if (sorted()) {
      // Page k holds indices k*per_page onward; for example, count 50 with per_page 45 gives page
      // 0 with 45 names (not last) and page 1 with 5 (last).
      for (size_t i = k * per_page; i < count_ && out.size() < per_page; ++i) out.push_back(room_[i]);
      return (k + 1) * per_page >= count_;
    }
    // Unsorted pages are drawn in order from the room and then from the search, so k is not used
    // and each call gives the next page.
    while (out.size() < per_page && next(out)) {
    }
    return !has_next();
  }

 private:
  void sort_room() {
    // shell_sort uses 1-based indices, hence the -1 when reaching into the room.
    auto key = [&](int32_t i) -> const ListedName& { return room_[static_cast<size_t>(i - 1)]; };
    platform::shell_sort(
        static_cast<int32_t>(count_),
        [&](int32_t i, int32_t j) {
          const ListedName &a = key(i), &b = key(j);
          // Compares shown names first and full names only when the shown names are equal.
          if (a.shown.view() != b.shown.view()) return a.shown.view() > b.shown.view();
          return a.full > b.full;
        },
        [&](int32_t i, int32_t j) { std::swap(room_[i - 1], room_[j - 1]); });
  }
  // More names remain while room entries are untaken or the search still holds entries past its
  // next index.
  bool has_next() const { return taken_ < count_ || search_.next < search_.entries.size(); }
  bool next(std::vector<ListedName>& out) {
    if (taken_ < count_) {
      // The room is used up first; list_request stepped search.next back, so the name that was
      // waiting when the room filled comes from the search next.
      out.push_back(room_[taken_++]);
      return true;
    }
    util::Text<8> date;
    util::Text<5> time;
    int32_t size = 0, st = 0;
    ListedName n;
    platform::FNDFIL(request_.view(), 0, 0, n.shown, date, time, size, st, search_);
    if (st != 0) return false;
    n.full = search_.full_name;
    out.push_back(std::move(n));
    return true;
  }

  std::span<ListedName> room_;
  size_t count_, taken_ = 0;
  bool more_;
  platform::DirSearch& search_;
  const util::Text<48>& request_;
};

class Browser {
 public:
  // Each column gets the window's name rows, at least one, so a very short window still lists a
  // name per column.
  Browser(const ListWindow& w, NameSource& src) : w_(w), src_(src), n_(std::max(w.rows(), 1)) {}

  ListEnd run(const util::Text<48>& request, FileName& picked) {
    draw_help();
    show_page();
    for (;;) {
      // The bar is drawn in the cursor colour only while waiting for a key, then restored to the
      // window colour.
      bar(w_.ICUR);
      const auto [ch, scan] = screen::GETSCN();
      bar(w_.IWIN);
      // 13 is Return and 27 is Esc; both restore the double line on the window's bottom rows
      // before leaving.
      if (ch == 13 || ch == 27) {
        screen::FILBOX(w_.R1 - 1, w_.R1, w_.C0, w_.C1, kDoubleLine, w_.IWIN);
        if (ch == 27) return ListEnd::Quit;
        // The picked name as the host takes it: C:\DATA\*.* gives /DATA/NAME.
        util::Text<48> path(platform::host_path(request.view()).value_or(""));
        // APPEND joins the request's directory and the picked full name; when the result does not
        // fit, the user is told and stays in the list.
        if (APPEND(path, names_[pos_].full, picked)) return ListEnd::Picked;
        window_message(w_, "Name too long for the name field - hit any key");
        draw_help();
        continue;
      }
      // A nonzero char is an ordinary key; only extended keys, with char 0, carry a scan code that
      // is acted on.
      if (ch != 0) {
        screen::BEEP();
        continue;
      }
      // Returning Again makes FILSUM redraw the request screen for another search.
      if (scan == platform::scan::F9) return ListEnd::Again;
      key(scan);
    }
  }

 private:
  void draw_help() {
    const int32_t M = w_.M();
    screen::FILBOX(w_.R1 - 1, w_.R1 - 1, w_.C0, w_.C1, ' ', w_.IWIN);
    if (src_.sorted())
      screen::WRITS(w_.R1 - 1, M - 24, w_.IWIN, " Use arrows, PgUp/Dn, Esc=quit, \"Return\"=select ");
    else
      screen::WRITS(w_.R1 - 1, M - 22, w_.IWIN, " Use arrows, PgDn, Esc=quit, \"Return\"=select ");
    screen::FILBOX(w_.R1, w_.R1, w_.C0 + 1, w_.C1 - 1, kDoubleLine, w_.IWIN);
    screen::WRITS(w_.R1, M - 12, w_.IWIN, " F9=do another directory ");
  }

  // Three 12-cell columns, starting 21 and 7 cells left of the middle and 7 cells right of it.
  int32_t column_of(int32_t j) const { return w_.M() + (j == 0 ? -21 : j == 1 ? -7 : 7); }

  void show_page() {
    // A page holds 3*n_ names laid out column by column; for example, with n_ = 12, name 13 goes
    // to column 1, row 1.
    last_ = src_.page(page_, static_cast<size_t>(3 * n_), names_);
    screen::FILBOX(w_.R0 + 3, w_.R1 - 2, w_.C0, w_.C1, ' ', w_.IWIN);
    for (size_t k = 0; k < names_.size(); ++k) {
      int32_t j = static_cast<int32_t>(k) / n_, i = static_cast<int32_t>(k) % n_;
      screen::WRITS(w_.R0 + 3 + i, column_of(j), 12, w_.IWIN, names_[k].shown.view());
    }
    pos_ = 0;
  }

  void bar(int32_t attr) {
    int32_t j = static_cast<int32_t>(pos_) / n_, i = static_cast<int32_t>(pos_) % n_;
    screen::WRITS(w_.R0 + 3 + i, column_of(j), 12, attr, names_[pos_].shown.view());
  }

  void key(uint8_t scan) {
    int32_t j = static_cast<int32_t>(pos_) / n_, i = static_cast<int32_t>(pos_) % n_;
    switch (scan) {
      // Up and Down wrap within a column, and Left and Right wrap across the three columns.
      case platform::scan::Up: i = (i + n_ - 1) % n_; break;
      case platform::scan::Down: i = (i + 1) % n_; break;
      case platform::scan::Left: j = (j + 2) % 3; break;
      case platform::scan::Right: j = (j + 1) % 3; break;
      case platform::scan::PgDn:
        // PgDn works only while the page shown is not the last; an unsorted list can never go
        // back.
        if (!last_) {
          ++page_;
          show_page();
        }
        return;
      case platform::scan::PgUp:
        if (src_.sorted() && page_ > 0) {
          --page_;
          show_page();
        }
        return;
      default:
        screen::BEEP();
        return;
    }
    size_t p = static_cast<size_t>(j * n_ + i);
    // A move onto an empty cell of a short page puts the bar on the first name; for example, with
    // 5 names and n_ = 4, Right from row 1 of column 0 gives 5, so the bar goes to 0.
    pos_ = p < names_.size() ? p : 0;
  }

  const ListWindow& w_;
  NameSource& src_;
  int32_t n_;
  size_t page_ = 0, pos_ = 0;
  // True when the page shown holds the last name; set by each show_page.
  bool last_ = true;
  std::vector<ListedName> names_;
};

}  // namespace

ListEnd browse_names(const ListWindow& w, std::span<ListedName> room, size_t count, bool more,
                     platform::DirSearch& search, const util::Text<48>& request, FileName& picked) {
  NameSource src(room, count, more, search, request);
  return Browser(w, src).run(request, picked);
}

}  // namespace data::detail
