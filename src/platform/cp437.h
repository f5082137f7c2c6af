// Code page 437 to Unicode, for showing cells in a terminal or in a script's output.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

char32_t cp437_to_unicode(uint8_t ch);
// Appends the UTF-8 form of the code point.
void append_utf8(std::string& out, char32_t cp);
// The code page 437 byte for a code point, or 0 when it has none.
uint8_t unicode_to_cp437(char32_t cp);

}  // namespace platform
