// Asking the terminal what it can show: the kitty graphics query and the primary device
// attributes (ESC [ c), whose reply lists 4 when the terminal speaks sixel. Every
// terminal answers the device attributes, so its reply also ends the wait for a kitty
// answer; a terminal that answers nothing costs the short time-out.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/raster_view.h"

namespace platform {

// The bytes sent: the kitty query (a 1 x 1 image, query only), then ESC [ c.
inline constexpr std::string_view kGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";

// What a reply says: Kitty when the kitty query was answered OK, Sixel when the device
// attributes list 4, Symbols when they were answered without it; nothing when the
// device attributes are not (yet) in the reply.
std::optional<GraphicsProtocol> graphics_from_reply(std::string_view reply);

// Sends the query to the terminal on `out_fd` and waits at most `timeout` for the answer
// on `in_fd` (raw, without echo, meanwhile); nothing when it did not come.
std::optional<GraphicsProtocol> ask_terminal_graphics(int in_fd, int out_fd,
                                                      std::chrono::milliseconds timeout);

// The protocol to use: MIRADOX_GRAPHICS when it names one; in a multiplexer symbols;
// otherwise the terminal's answer, and the TERM-based guess when it gives none.
GraphicsProtocol choose_graphics(const TerminalIdentity& id, int in_fd, int out_fd);

}  // namespace platform
