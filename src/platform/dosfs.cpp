// DOS directory services on the host: current directory, drives, find first/next and
// the name sort, giving the fixed-width texts and DOS status codes the program expects.
#include "platform/dosfs.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Goes through unsigned char because std::toupper is undefined for negative char values, which
// bytes above 127 would be.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// DOS status of a failed directory call.
int32_t dos_status(int err) {
  // Errors not listed here, such as EIO, all become general failure (31).
  switch (err) {
    case EACCES:
    case EPERM:
      return dosstat::AccessDenied;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dosstat::PathNotFound;
    default:
      return dosstat::GeneralFailure;
  }
}

void two_digits(std::string& out, int value) {
  // Folds any value into 0..99, negatives too: a year 2024 gives 24, and -5 gives 95.
  value = ((value % 100) + 100) % 100;
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// Glob match with "?" and "*", letters without case.
bool glob(std::string_view p, std::string_view n) {
  // Backtracking match: star is the last '*' seen and mark the name position it has absorbed up
  // to; on a mismatch the star takes one more character, so "*.TXT" against "a.b.txt" fails at "b"
  // and matches once the star has taken "a.b".
  size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || upper(p[pi]) == upper(n[ni]))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// Whether an 8.3 layout can show the name without losing anything.
bool fits_dos_form(std::string_view n, size_t& dot) {
  // A name starting with a point, such as ".profile", never fits and stays left-aligned.
  dot = n.find('.');
  if (n.empty() || dot == 0) return false;
  if (dot == std::string_view::npos) return n.size() <= 8;
  std::string_view ext = n.substr(dot + 1);
  return dot <= 8 && !ext.empty() && ext.size() <= 3 && ext.find('.') == std::string_view::npos;
}

bool wanted(const dirent& d, const struct stat& st, int32_t IATTR) {
  std::string_view name = d.d_name;
  bool dir = S_ISDIR(st.st_mode);
  // The entries "." and ".." are kept only as directories, and only when the Directory bit is
  // asked for.
  if (name == "." || name == "..") return dir && (IATTR & dosattr::Directory);
  if (name[0] == '.' && !(IATTR & dosattr::Hidden)) return false;
  if (dir) return IATTR & dosattr::Directory;
  // Anything neither a directory nor a regular file, such as a FIFO or socket, is never listed.
  return S_ISREG(st.st_mode);
}

// Reads the directory `dir` and keeps the entries that match; a DOS status.
int32_t collect(const std::string& dir, std::string_view pattern, int32_t IATTR,
                std::vector<FoundEntry>& out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return dos_status(errno);
  while (const dirent* e = readdir(d)) {
    // The name is matched before fstatat, so only matching entries cost a stat.
    if (!dos_match(pattern, e->d_name)) continue;
    struct stat st {};
    if (fstatat(dirfd(d), e->d_name, &st, 0) != 0) continue;  // a dangling link, say
    if (!wanted(*e, st, IATTR)) continue;
    out.push_back({e->d_name, S_ISDIR(st.st_mode), static_cast<int64_t>(st.st_size),
                   static_cast<int64_t>(st.st_mtime)});
  }
  closedir(d);
  return dosstat::Ok;
}

void convert(const FoundEntry& e, util::Text<12>& NAME, util::Text<8>& DATE, util::Text<5>& TIME,
             int32_t& ISIZE) {
  NAME = name12(e.name);
  std::time_t t = static_cast<std::time_t>(e.mtime);
  std::tm tm{};
  // Should localtime_r fail, tm stays zeroed and the texts read "01-00-00" and "00:00".
  localtime_r(&t, &tm);
  std::string date, time;
  two_digits(date, tm.tm_mon + 1);
  date += '-';
  two_digits(date, tm.tm_mday);
  date += '-';
  two_digits(date, tm.tm_year + 1900);
  two_digits(time, tm.tm_hour);
  time += ':';
  two_digits(time, tm.tm_min);
  DATE = date;
  TIME = time;
  ISIZE = static_cast<int32_t>(std::min<int64_t>(e.size, INT32_MAX));
}

}  // namespace

std::optional<std::string> host_path(std::string_view path) {
  while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    // Any other letter, lower case too, is refused: "d:\x" gives 'D' - 'A' = 3, not 2.
    if (upper(path[0]) - 'A' != kFixedDrive) return std::nullopt;
    path.remove_prefix(2);
  }
  std::string host(path);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

util::Text<12> name12(std::string_view n) {
  size_t dot = 0;
  if (fits_dos_form(n, dot)) {
    if (dot == std::string_view::npos) return util::Text<12>(n);
    // The base is padded to eight so the point sits in the ninth cell: "readme.txt" becomes
    // "readme  .txt", twelve characters.
    std::string s(n.substr(0, dot));
    s.resize(8, ' ');
    s += n.substr(dot);
    return util::Text<12>(s);
  }
  // A name up to 12 characters that breaks 8.3, such as "a.b.c" or ".bashrc", stays left-aligned
  // as it is.
  if (n.size() <= 12) return util::Text<12>(n);
  std::string s(n.substr(0, 11));
  s += static_cast<char>(kCutMark);
  return util::Text<12>(s);
}

bool dos_match(std::string_view pattern, std::string_view name) {
  if (glob(pattern, name)) return true;
  // "X.*" also names X without an extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

void GETCD(util::Text<48>& DIR, int32_t& ISTAT) {
  std::string buf(PATH_MAX, '\0');
  if (!getcwd(buf.data(), buf.size())) {
    ISTAT = dos_status(errno);
    return;
  }
  buf.resize(buf.find('\0'));
  // A 60-character path drops its first 13 characters and gains the mark in front, 48 in all.
  if (buf.size() > 48) buf = static_cast<char>(kCutMark) + buf.substr(buf.size() - 47);
  DIR = buf;
  ISTAT = dosstat::Ok;
}

void SETDIR(std::string_view DIR, int32_t& ISTAT) {
  std::optional<std::string> path = host_path(DIR);
  // An empty result comes from a blank DIR or a bare "C:", and is refused rather than passed to
  // chdir.
  if (!path || path->empty()) {
    ISTAT = dosstat::PathNotFound;
    return;
  }
  ISTAT = chdir(path->c_str()) == 0 ? dosstat::Ok : dos_status(errno);
}

void GETDRV(int32_t& IDRV) { IDRV = kFixedDrive; }

void SETDRV(int32_t /*IDRV*/) {}

void FNDFIL(std::string_view PATTERN, int32_t IATTR, int32_t IFIRST, util::Text<12>& NAME,
            util::Text<8>& DATE, util::Text<5>& TIME, int32_t& ISIZE, int32_t& ISTAT,
            DirSearch& search) {
  if (IFIRST != 0) {
    search = DirSearch{};
    std::optional<std::string> path = host_path(PATTERN.substr(0, std::min<size_t>(PATTERN.size(), 47)));
    if (!path) {
      ISTAT = dosstat::PathNotFound;
      return;
    }
    size_t slash = path->rfind('/');
    // Splits at the last slash: "/x*" searches "/" with pattern "x*", and a name without a slash
    // searches the current directory.
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path->substr(0, slash);
    std::string pattern = slash == std::string::npos ? *path : path->substr(slash + 1);
    ISTAT = collect(dir, pattern, IATTR, search.entries);
    if (ISTAT != dosstat::Ok) return;
  }
  // An empty or used-up list ends here with status 18, leaving the outputs as they were; further
  // calls keep returning 18.
  if (search.next >= search.entries.size()) {
    ISTAT = dosstat::NoMoreFiles;
    return;
  }
  const FoundEntry& e = search.entries[search.next++];
  convert(e, NAME, DATE, TIME, ISIZE);
  search.full_name = e.name;
  ISTAT = dosstat::Ok;
}

void SORTFN(std::span<util::Text<12>> A, int32_t NW, int32_t N, int32_t KCOL) {
  auto field = [&](int32_t row) -> const util::Text<12>& {
    // Rows and columns count from 1 and fields are stored row after row: row 3, column 2 with NW 4
    // is index 9.
    return A[static_cast<size_t>(row - 1) * NW + (KCOL - 1)];
  };
  shell_sort(
      N, [&](int32_t i, int32_t j) { return field(i).view() > field(j).view(); },
      [&](int32_t i, int32_t j) {
        // Every field of both rows is swapped, so the other columns move with the key.
        for (int32_t f = 0; f < NW; ++f)
          std::swap(A[static_cast<size_t>(i - 1) * NW + f], A[static_cast<size_t>(j - 1) * NW + f]);
      });
}

}  // namespace platform
