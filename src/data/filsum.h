// Internals of the directory listing: the window it works in and the list browser.
#pragma once
#include <cstdint>
#include <span>

#include "data/data.h"
#include "platform/dosfs.h"

namespace data::detail {

struct ListWindow {
  int32_t R0, R1, C0, C1;
  int32_t IFLD, IWIN, ICUR;
  int32_t M() const { return (C0 + C1) / 2; }
  int32_t rows() const { return R1 - R0 - 4; }  // name rows of one page
};

// How a listing ended.
enum class ListEnd { Picked, Quit, Again };

// Lists the names of a search that found `count` names into the room (more follow in
// `search` when `more`), lets the user move the bar and pick one; `picked` gets its
// whole name. Sorted when all names fit the room.
ListEnd browse_names(const ListWindow& w, std::span<ListedName> room, size_t count, bool more,
                     platform::DirSearch& search, const util::Text<48>& request, FileName& picked);

// A message on the window's row R0+7 after a beep, a key, the row blanked.
void window_message(const ListWindow& w, std::string_view text);

}  // namespace data::detail
