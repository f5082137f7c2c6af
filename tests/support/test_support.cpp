/*
 * Implements the test helpers: the scripted display's rows, temporary directories, a
 * pseudo-terminal pair, whole-file reading and writing, the CI check, and a second user with a
 * sticky shared folder. The Pty master is opened non-blocking, so the drain and fill loops end
 * when a call is refused.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

std::string ScriptedDisplay::row(int r) const {
  std::string s;
  // The row is read cell by cell across all kCols columns, and each cell's character byte is kept
  // as is.
  for (int c = 0; c < platform::kCols; ++c) s += static_cast<char>(video.get(r, c).ch);
  return s;
}

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "miradox-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, so templ then holds the path it made.
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path, ec);
}

Pty::Pty() {
  master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  EXPECT_GE(master, 0);
  EXPECT_EQ(grantpt(master), 0);
  EXPECT_EQ(unlockpt(master), 0);
  // ptsname is only asked on a valid master; otherwise slave stays empty.
  if (const char* name = master >= 0 ? ptsname(master) : nullptr) slave = name;
}

void Pty::close_master() {
  if (master >= 0) ::close(master);
  master = -1;
}

std::string Pty::received() {
  std::string got;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(master, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  return got;
}

size_t Pty::fill() {
  int fd = ::open(slave.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
  EXPECT_GE(fd, 0);
  if (fd < 0) return 0;
  const std::string filler(512, '#');
  size_t total = 0;
  // The line passes bytes on to the other end in the background, so room can come back
  // a moment after a refusal: full means still refused after a pause.
  for (int refused = 0; refused < 3;) {
    ssize_t n = ::write(fd, filler.data(), filler.size());
    if (n > 0) {
      total += static_cast<size_t>(n);
      refused = 0;
    } else {
      ++refused;
      usleep(20000);
    }
  }
  ::close(fd);
  return total;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

bool running_in_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

int second_user(std::string& why) {
  constexpr const char* kName = "miradox-other";
  if (const passwd* pw = getpwnam(kName)) return static_cast<int>(pw->pw_uid);
  if (geteuid() != 0) {
    why = "the tests do not run as root, so no user can be made";
    return -1;
  }
  const std::string cmd = std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") +
                          kName + " >/dev/null 2>&1";
  // A failed useradd is accepted when the user exists anyway.
  if (std::system(cmd.c_str()) != 0 && !getpwnam(kName)) {
    why = "useradd failed";
    return -1;
  }
  const passwd* pw = getpwnam(kName);
  if (!pw) why = "useradd made no user";
  return pw ? static_cast<int>(pw->pw_uid) : -1;
}

std::string shared_folder(const TempDir& dir) {
  const std::string path = dir.file("shared");
  std::filesystem::create_directory(path);
  // chmod after creating sets the mode exactly, since creating the directory is subject to the
  // umask.
  chmod(path.c_str(), 01777);
  return path;
}

}  // namespace testing_support
