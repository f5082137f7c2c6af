// Key translation of the terminal frontend: characters, curses key names and the escape
// sequences it teaches curses, each to the key the program expects.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/term_frontend.h"

namespace platform {
namespace {

// key_from_char puts the character in ch with scan 0; CR and LF both give 13, ^H and DEL both give
// 8, and non-ASCII characters are looked up in code page 437, so 'é' gives 130.
TEST(TermKeys, CharactersGiveTheirCodes) {
  struct Case {
    char32_t typed;
    Key key;
  } cases[] = {
      {U'a', {'a', 0}},  {U' ', {' ', 0}},  {U'~', {'~', 0}},
      {U'\r', {13, 0}},  {U'\n', {13, 0}},  // Return, whichever way the terminal sends it
      {8, {8, 0}},       {127, {8, 0}},     // Backspace as ^H or DEL
      {27, {27, 0}},     {9, {9, 0}},       {1, {1, 0}},  // Esc, Tab, Ctrl-A
      {U'é', {130, 0}},  {U'½', {171, 0}},  {U'│', {179, 0}},  // code page 437 bytes
  };
  for (const Case& c : cases) {
    auto key = key_from_char(c.typed);
    ASSERT_TRUE(key.has_value()) << static_cast<uint32_t>(c.typed);
    EXPECT_EQ(*key, c.key) << static_cast<uint32_t>(c.typed);
  }
  // A character with no code page 437 byte, and NUL, yield no key at all rather than a
  // placeholder.
  EXPECT_FALSE(key_from_char(U'€').has_value());  // not in code page 437
  EXPECT_FALSE(key_from_char(0).has_value());
}

// F1..F10 run 59..68 while F11 and F12 take 133 and 134; some names share another key's code
// (KEY_FIND with Home's 71, KEY_SELECT with End's 79, KEY_C3 with PgDn's 81), and the Backspace
// and Enter names come back as plain characters 8 and 13.
TEST(TermKeys, CursesNamesGiveScanCodes) {
  struct Case {
    const char* name;
    Key key;
  } cases[] = {
      {"KEY_F(1)", {0, 59}},   {"KEY_F(10)", {0, 68}}, {"KEY_UP", {0, 72}},
      {"KEY_DOWN", {0, 80}},   {"KEY_LEFT", {0, 75}},  {"KEY_RIGHT", {0, 77}},
      {"KEY_PPAGE", {0, 73}},  {"KEY_NPAGE", {0, 81}}, {"KEY_HOME", {0, 71}},
      {"KEY_END", {0, 79}},    {"KEY_IC", {0, 82}},    {"KEY_DC", {0, 83}},
      {"KEY_BTAB", {0, 15}},   {"kLFT5", {0, 115}},    {"kRIT5", {0, 116}},
      {"kEND5", {0, 117}},     {"KEY_BACKSPACE", {8, 0}}, {"KEY_ENTER", {13, 0}},
      {"KEY_FIND", {0, 71}},   {"KEY_SELECT", {0, 79}}, {"KEY_C3", {0, 81}},
      {"KEY_F(11)", {0, 133}}, {"KEY_F(12)", {0, 134}},
  };
  for (const Case& c : cases) {
    auto key = key_from_name(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
  // Function numbers outside 1..12, empty or non-numeric arguments, unknown names, a modifier
  // other than 5 and the empty string all give nothing.
  for (const char* unknown : {"KEY_F(13)", "KEY_F(0)", "KEY_F()", "KEY_F(1x)", "KEY_MOUSE",
                              "kLFT3", ""})
    EXPECT_FALSE(key_from_name(unknown).has_value()) << unknown;
}

// Several spellings reach one key: Ctrl-Left as "\x1b[1;5D" or "\x1bOd", Ctrl-End as "\x1b[1;5F"
// or "\x1b[8^", Left as "\x1bOD".
TEST(TermKeys, EscapeSequencesOfCommonTerminals) {
  struct Case {
    const char* sequence;
    Key key;
  } cases[] = {
      {"\x1b[1;5D", {0, scan::CtrlLeft}}, {"\x1b[1;5C", {0, scan::CtrlRight}},
      {"\x1b[1;5F", {0, scan::CtrlEnd}},  {"\x1bOd", {0, scan::CtrlLeft}},
      {"\x1b[8^", {0, scan::CtrlEnd}},    {"\x1b[Z", {0, scan::ShiftTab}},
      {"\x1b[1~", {0, scan::Home}},       {"\x1b[4~", {0, scan::End}},
      {"\x1bOP", {0, scan::F1}},          {"\x1b[21~", {0, scan::F10}},
      {"\x1b[23~", {0, scan::F11}},       {"\x1b[24~", {0, scan::F12}},
      {"\x1b[A", {0, scan::Up}},          {"\x1bOD", {0, scan::Left}},
  };
  for (const Case& c : cases) {
    auto key = key_from_sequence(c.sequence);
    // The message skips the leading escape byte so the failure prints readable text.
    ASSERT_TRUE(key.has_value()) << c.sequence + 1;
    EXPECT_EQ(*key, c.key) << c.sequence + 1;
  }
  // The modifier 3 form of Left is not one of the known sequences.
  EXPECT_FALSE(key_from_sequence("\x1b[1;3D").has_value());
}

// Each sequence taught to curses must appear once, start with escape and map to an extended key
// with ch 0 and a nonzero scan, since one sequence can stand for only one key.
TEST(TermKeys, TaughtSequencesAreDistinctFunctionKeys) {
  std::set<std::string_view> seen;
  for (const KeySequence& ks : extra_key_sequences()) {
    EXPECT_TRUE(seen.insert(ks.sequence).second) << "twice: " << ks.sequence.substr(1);
    EXPECT_EQ(ks.sequence.front(), '\x1b');
    EXPECT_EQ(ks.key.ch, 0);
    EXPECT_NE(ks.key.scan, 0);
  }
}

}  // namespace
}  // namespace platform
