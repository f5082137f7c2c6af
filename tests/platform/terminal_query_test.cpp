// The graphics query: what each kind of reply means, and the exchange itself over a
// pseudo-terminal (a terminal that answers, and one that stays silent).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

#include "platform/terminal_query.h"
#include "support/test_support.h"

using platform::GraphicsProtocol;

namespace {

struct Case {
  const char* what;
  std::string reply;  // empty: the terminal answers nothing
  std::optional<GraphicsProtocol> expected;
};

const Case kCases[] = {
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", GraphicsProtocol::Kitty},
    {"sixel in the attributes", "\x1b[?63;1;2;4;6;9;15;22c", GraphicsProtocol::Sixel},
    {"sixel last", "\x1b[?62;4c", GraphicsProtocol::Sixel},
    {"no sixel", "\x1b[?1;2c", GraphicsProtocol::Symbols},
    {"attribute 42 is not 4", "\x1b[?64;42;22c", GraphicsProtocol::Symbols},
    {"kitty error answer", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?62c", GraphicsProtocol::Symbols},
    {"silent", "", std::nullopt},
};

}  // namespace

TEST(TerminalQuery, RepliesMeanWhatTheySay) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (!c.reply.empty()) {
      EXPECT_EQ(platform::graphics_from_reply(c.reply), c.expected);
    }
  }
  // A reply cut before the device attributes end is not an answer yet.
  EXPECT_EQ(platform::graphics_from_reply("\x1b_Gi=31;OK\x1b\\\x1b[?62;4"), std::nullopt);
}

TEST(TerminalQuery, AsksThroughAPseudoTerminal) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testing_support::Pty pty;
    const int fd = open(pty.slave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    std::string asked;
    std::thread terminal([&] {
      // The terminal reads the query and answers once the device attributes were asked.
      char buf[256];
      while (asked.find("\x1b[c") == std::string::npos) {
        pollfd p{pty.master, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) return;
        ssize_t n = read(pty.master, buf, sizeof buf);
        if (n <= 0) return;
        asked.append(buf, static_cast<size_t>(n));
      }
      if (!c.reply.empty()) {
        EXPECT_EQ(write(pty.master, c.reply.data(), c.reply.size()), static_cast<ssize_t>(c.reply.size()));
      }
    });
    const auto start = std::chrono::steady_clock::now();
    const auto answer = platform::ask_terminal_graphics(fd, fd, std::chrono::milliseconds(300));
    const auto took = std::chrono::steady_clock::now() - start;
    terminal.join();
    close(fd);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(asked, platform::kGraphicsQuery);
    if (!c.expected) {
      EXPECT_GE(took, std::chrono::milliseconds(250));  // the time-out, no hang
    }
  }
}

TEST(TerminalQuery, ForcedModeAndMultiplexersAreNotAsked) {
  platform::TerminalIdentity id;
  id.forced = "kitty";
  EXPECT_EQ(platform::choose_graphics(id, -1, -1), GraphicsProtocol::Kitty);
  id.forced.clear();
  id.term = "xterm-256color";
  // No terminal to ask (not a tty): the TERM-based guess.
  EXPECT_EQ(platform::choose_graphics(id, -1, -1), GraphicsProtocol::Symbols);
  id.term = "foot";
  EXPECT_EQ(platform::choose_graphics(id, -1, -1), GraphicsProtocol::Sixel);
}
