/*
 * Decides how pictures are shown by asking the terminal itself. ask_terminal_graphics switches the
 * input descriptor to non-canonical input without echo and writes kGraphicsQuery. It then collects
 * reply bytes until graphics_from_reply finds a complete device-attributes answer or the time runs
 * out, and restores the saved settings. choose_graphics skips the probe when a protocol is forced
 * or a multiplexer is in use, and falls back to choose_graphics_protocol when the probe yields
 * nothing or only Symbols.
 */
#include "platform/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

std::optional<GraphicsProtocol> graphics_from_reply(std::string_view reply) {
  const size_t da = reply.find("\x1b[?");
  if (da == std::string_view::npos) return std::nullopt;
  const size_t end = reply.find('c', da);
  // Until the closing 'c' arrives the reply is incomplete, so even a kitty OK already received is
  // not reported yet.
  if (end == std::string_view::npos) return std::nullopt;
  if (reply.find("\x1b_Gi=31;OK") != std::string_view::npos) return GraphicsProtocol::Kitty;
  // "ESC [ ? 62 ; 4 ; 22 c": attribute 4 among the numbers after the first
  std::string_view attrs = reply.substr(da + 3, end - da - 3);
  // Scanning starts at the first ';', so the leading class number is never taken for 4; for
  // "62;4;22" it compares "4", which matches.
  size_t pos = attrs.find(';');
  while (pos != std::string_view::npos) {
    const size_t next = attrs.find(';', pos + 1);
    if (attrs.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1) == "4")
      return GraphicsProtocol::Sixel;
    pos = next;
  }
  return GraphicsProtocol::Symbols;
}

std::optional<GraphicsProtocol> ask_terminal_graphics(int in_fd, int out_fd,
                                                      std::chrono::milliseconds timeout) {
  const int fd = in_fd;
  termios saved{};
  if (!isatty(in_fd) || !isatty(out_fd) || tcgetattr(fd, &saved) != 0) return std::nullopt;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With VMIN and VTIME at 0, read returns at once with whatever is buffered, and the waiting is
  // left to poll.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  std::optional<GraphicsProtocol> found;
  if (write(out_fd, kGraphicsQuery.data(), kGraphicsQuery.size()) == static_cast<ssize_t>(kGraphicsQuery.size())) {
    std::string reply;
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!found) {
      // The time left is recomputed every round, so partial replies share the one timeout budget.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd p{fd, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[256];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      reply.append(buf, static_cast<size_t>(n));
      found = graphics_from_reply(reply);
    }
  }
  // The saved settings are restored even when the write failed.
  tcsetattr(fd, TCSANOW, &saved);
  return found;
}

GraphicsProtocol choose_graphics(const TerminalIdentity& id, int in_fd, int out_fd) {
  if (!id.forced.empty() || id.multiplexer || id.term.starts_with("screen") || id.term.starts_with("tmux"))
    return choose_graphics_protocol(id);
  if (auto answered = ask_terminal_graphics(in_fd, out_fd, std::chrono::milliseconds(250))) {
    // iTerm2 answers the device attributes without sixel but takes its own images.
    if (*answered == GraphicsProtocol::Symbols) return choose_graphics_protocol(id);
    return *answered;
  }
  return choose_graphics_protocol(id);
}

}  // namespace platform
