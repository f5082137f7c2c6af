/*
 * Tests the script parser, the script-driven frontend and the video teletype. parse_script turns
 * text into items: plain characters and <Name> keys become Key values (character code, extended
 * code), {name} directives become Screen items, and lines opening with '#' are dropped.
 * ScriptFrontend hands those keys out one per wait_key call, running any directive that comes
 * first. When the keys run out it prints the screen and throws ScriptExhausted. The last test
 * drives teletype past the bottom-right corner to check wrapping and scrolling.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/script_frontend.h"

using platform::Key;

TEST(Script, KeysNamesAndDirectives) {
  // Nine items come out: 'a', the space, F10 as extended 68, Shift-Tab as extended 15, <lt> and
  // <lb> for a literal '<' and '{', the Screen directive, then a bare '>' and '}' typed as
  // ordinary keys; the newline itself yields no item.
  auto items = platform::parse_script("a <F10><S-Tab>\n<lt><lb>{screen}>}");
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0].key, (Key{'a', 0}));
  EXPECT_EQ(items[1].key, (Key{' ', 0}));
  EXPECT_EQ(items[2].key, (Key{0, 68}));
  EXPECT_EQ(items[3].key, (Key{0, 15}));
  EXPECT_EQ(items[4].key, (Key{'<', 0}));
  EXPECT_EQ(items[5].key, (Key{'{', 0}));
  EXPECT_EQ(items[6].kind, platform::ScriptItem::Screen);
  EXPECT_EQ(items[7].key, (Key{'>', 0}));
  EXPECT_EQ(items[8].key, (Key{'}', 0}));
  // F11 and F12 have extended codes of their own, outside the F1..F10 run.
  auto late = platform::parse_script("<F11><F12>");
  ASSERT_EQ(late.size(), 2u);
  EXPECT_EQ(late[0].key, (Key{0, 133}));
  EXPECT_EQ(late[1].key, (Key{0, 134}));
  // Unknown function numbers, unknown names, unknown directives and an unclosed '<' are all
  // rejected with ScriptError rather than typed literally.
  EXPECT_THROW(platform::parse_script("<F13>"), platform::ScriptError);
  EXPECT_THROW(platform::parse_script("<Bogus>"), platform::ScriptError);
  EXPECT_THROW(platform::parse_script("{shot}"), platform::ScriptError);
  EXPECT_THROW(platform::parse_script("<Enter"), platform::ScriptError);
}

// A '#' that opens a line hides the whole line, key names and directives included; one
// inside a line, or after a line end written as <Enter>, is a key like any other.
TEST(Script, CommentLinesAreSkipped) {
  // The second case shows that "\r\n" and a lone "\r" both end a line and type nothing, while
  // "<Enter>" types a carriage return that does not start a new line, so the '#' after it is a
  // key.
  struct Case {
    const char* script;
    std::string keys;  // the characters typed, directives shown as '@'
  } cases[] = {
      {"# opens the menu <Enter>{screen}\nq", "q"},
      {"a#b\n#c\r\n#d\rx", "a#bx"},
      {"#", ""},
      {"#\n#\n", ""},
      {"<Enter>#x", "\r#x"},
      {"  # not at the line start", "  # not at the line start"},
      {"q\n# last line, no end", "q"},
      {"{screen}\n# after a directive\n{screen}", "@@"},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (const platform::ScriptItem& item : platform::parse_script(c.script))
      keys += item.kind == platform::ScriptItem::KeyItem ? static_cast<char>(item.key.ch) : '@';
    EXPECT_EQ(keys, c.keys) << c.script;
  }
  // Hiding a line does not stop parsing: the line after it is still checked, so <Bogus> still
  // throws.
  EXPECT_THROW(platform::parse_script("#<fine>\n<Bogus>"), platform::ScriptError);
}

TEST(Script, DirectivesRunBeforeTheNextKeyAndTheEndPrintsTheScreen) {
  platform::Video video;
  std::ostringstream out;
  // The frontend is built before the screen is filled, so the directive must print the screen as
  // it stands when wait_key runs.
  platform::ScriptFrontend fe(video, "{screen}x", out);
  video.put(0, 0, 205, 7);
  video.put(0, 1, 'A', 7);
  EXPECT_EQ(fe.wait_key(), (Key{'x', 0}));
  // Character 205 comes out as the three UTF-8 bytes of U+2550, and the newline right after 'A'
  // shows that the row's trailing blanks are dropped.
  EXPECT_EQ(out.str().substr(0, 5), "\u2550A\n");
  EXPECT_NE(out.str().find("\n----\n"), std::string::npos);
  out.str("");
  // The call that finds no key left prints the screen again and then throws.
  EXPECT_THROW(fe.wait_key(), platform::ScriptExhausted);
  EXPECT_EQ(out.str().substr(0, 5), "\u2550A\n");
}

TEST(Video, TeletypeWrapsAndScrolls) {
  platform::Video video;
  // Trace: 'a' and 'b' fill columns 78 and 79 of the last row, the wrap scrolls once, the bell
  // takes no cell so 'c' lands at column 0, and "\r\n" scrolls again before 'd'; two scrolls leave
  // 'a' and 'b' on row 22.
  video.set_cursor(24, 78);
  video.put(0, 0, 'T', 7);
  EXPECT_EQ(video.teletype("ab\x07" "c\r\nd"), 1);
  EXPECT_EQ(video.get(22, 78).ch, 'a');  // two lines scrolled up
  EXPECT_EQ(video.get(22, 79).ch, 'b');
  EXPECT_EQ(video.get(23, 0).ch, 'c');
  EXPECT_EQ(video.get(24, 0).ch, 'd');
  EXPECT_EQ(video.cursor_row(), 24);
  EXPECT_EQ(video.cursor_col(), 1);
}
