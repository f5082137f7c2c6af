// The DOS directory services on a POSIX host: current directory, drive, directory
// search and the sort of 12-character names that the directory listing shows.
//
// The host has no drive letters. The program reports one fixed drive, C: (number 2);
// a path that names C: is taken on the host file system ("C:\DATA" is /DATA, "C:DATA"
// is DATA relative to the current directory) and a path naming any other drive is "not
// found" (status 3), never a crash. Backslashes are taken as path separators, so the
// DOS habits of a user keep working; host paths with "/" work as they are.
//
// Host names need not fit the 8.3 form. A name that does fits the DOS layout of the
// 12-character cells (name in 8, point and extension in 4); any other name stands
// left-aligned, and one longer than 12 characters is cut to 11 with the mark kCutMark in
// the last cell. The search record keeps the whole host name of every match, which is
// what a caller hands on when the user picks a name.
//
// Status codes are those of DOS: 0 success, 2 file not found, 3 path not found,
// 5 access denied, 18 no more files.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/text.h"

namespace platform {

inline constexpr int32_t kFixedDrive = 2;  // C:
inline constexpr uint8_t kCutMark = 175;   // "»" in code page 437

namespace dosstat {
inline constexpr int32_t Ok = 0, FileNotFound = 2, PathNotFound = 3, AccessDenied = 5,
                         NoMoreFiles = 18, GeneralFailure = 31;
}

// Attribute bits of a search: directories and hidden (dot) files are found only when asked.
namespace dosattr {
inline constexpr int32_t Hidden = 0x02, Directory = 0x10;
}

// One directory entry found by a search.
struct FoundEntry {
  std::string name;  // the whole host name
  bool directory = false;
  int64_t size = 0;
  int64_t mtime = 0;  // seconds since the epoch
};

// The state of one directory search (DOS keeps it in the disk transfer area): what find
// first found, and where find next goes on. Owned by the caller.
struct DirSearch {
  std::vector<FoundEntry> entries;
  size_t next = 0;
  std::string full_name;  // the whole host name of the last match returned
};

// A DOS-style or host path as the host takes it: trailing blanks cut, the fixed drive
// prefix "C:" removed ("C:\" becomes "/"), backslashes turned into "/". Empty when the
// path names another drive.
std::optional<std::string> host_path(std::string_view path);

// A host name in the 12-character form of the listing (see the top of this file).
util::Text<12> name12(std::string_view host_name);

// A directory search pattern match, as DOS users expect it: "?" one character, "*" any
// run, letters compared without case; "X.*" also matches X without an extension, so
// "*.*" matches every name.
bool dos_match(std::string_view pattern, std::string_view name);

// Current drive and directory into the 48-character DIR (the host path; a longer one
// keeps its last 47 characters after kCutMark). ISTAT 0, or an error code with DIR
// unchanged.
void GETCD(util::Text<48>& DIR, int32_t& ISTAT);
// Changes the current directory to the path in DIR (trailing blanks ignored).
// ISTAT 0, 3 path not found (another drive, a blank DIR included), 5 access denied.
void SETDIR(std::string_view DIR, int32_t& ISTAT);
void GETDRV(int32_t& IDRV);  // the current drive, 0 = A: always the fixed drive
void SETDRV(int32_t IDRV);   // the fixed drive is the only one: nothing changes

// One step of a directory search: the first match of PATTERN when IFIRST is not 0, else the
// next match of the search begun before in `search`. NAME in the 12-character form, DATE
// "mm-dd-yy" (yy the year modulo 100), TIME "hh:mm" (local time), ISIZE the size (held at
// the largest 32-bit value for bigger files). ISTAT 0 found; 18 no (more) matches, the
// outputs unchanged; 3 the directory does not exist or names another drive; 5 it cannot
// be read. The whole host name of a match is left in search.full_name.
void FNDFIL(std::string_view PATTERN, int32_t IATTR, int32_t IFIRST, util::Text<12>& NAME,
            util::Text<8>& DATE, util::Text<5>& TIME, int32_t& ISIZE, int32_t& ISTAT,
            DirSearch& search);

// Sorts N rows of NW 12-character fields each (stored row after row) in ascending code
// order of field KCOL, by the Shell sort with odd gaps.
void SORTFN(std::span<util::Text<12>> A, int32_t NW, int32_t N, int32_t KCOL);

// The Shell sort of SORTFN over any rows: `greater(i, j)` compares rows i and j,
// `exchange(i, j)` swaps them (rows counted from 1). Equal rows are not exchanged.
template <typename Greater, typename Exchange>
void shell_sort(int32_t n, Greater greater, Exchange exchange) {
  int32_t gap = n;
  for (;;) {
    gap /= 2;
    if (gap == 0) return;
    gap |= 1;
    for (int32_t j = gap + 1; j <= n; ++j) {
      for (int32_t i = j; i - gap >= 1 && greater(i - gap, i); i -= gap) exchange(i - gap, i);
    }
  }
}

}  // namespace platform
