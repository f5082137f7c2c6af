// The undo history of a form: steps made from what the form holds when a field is left,
// taken back and done again in order, a new change dropping what was taken back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/form_history.h"
#include "toolkit_fixture.h"

namespace {

namespace key = screen::exitkey;

// A form of three numbered fields holding letters; a move is (field left, key, what the
// form holds afterwards); the history's answer is checked after each move.
struct Move {
  int field;
  int32_t ikey;
  std::string held;           // what the form holds when the field is left
  std::string restored;       // for Ctrl-Z / Ctrl-Y: what the form must hold again ("" none)
  int field_after;            // the field the cursor goes to (the field left, for other keys)
  int beeps;                  // beeps so far
};

TEST(FormHistory, UndoAndRedoWalkTheStepsAndANewChangeDropsTheRedoneOnes) {
  const std::vector<Move> moves = {
      {1, key::Return, "abc", "", 1, 0},   // nothing changed: no step
      {1, key::Return, "xbc", "", 1, 0},   // step 1: field 1
      {2, key::Down, "xyc", "", 2, 0},     // step 2: field 2
      {3, key::Up, "xyc", "", 3, 0},       // left unchanged
      {3, key::Undo, "xyc", "xbc", 2, 0},  // step 2 back, cursor to field 2
      {2, key::Undo, "xbc", "abc", 1, 0},  // step 1 back
      {1, key::Undo, "abc", "abc", 1, 1},  // nothing left: the same state and a beep
      {1, key::Redo, "abc", "xbc", 1, 1},  // step 1 again
      {1, key::Redo, "xbc", "xyc", 2, 1},  // step 2 again
      {2, key::Redo, "xyc", "xyc", 2, 2},  // nothing to do again: a beep
      {2, key::Undo, "xyc", "xbc", 2, 2},  // step 2 back
      {3, key::F10, "xbz", "", 3, 2},      // a new change: step 2 is gone for good
      {3, key::Redo, "xbz", "xbz", 3, 3},
      {3, key::Undo, "xbz", "xbc", 3, 3},
      // Typing in a field and Ctrl-Z: the typing goes and the last step is taken back.
      {1, key::Undo, "qbc", "abc", 1, 3},
  };
  ToolkitFixture t;
  EXPECT_FALSE(screen::tk().undo_keys);
  {
    screen::FormHistory<std::string, int> history(std::string("abc"));
    EXPECT_TRUE(screen::tk().undo_keys) << "the field editor must end fields on Ctrl-Z / Ctrl-Y";
    for (size_t i = 0; i < moves.size(); ++i) {
      const Move& m = moves[i];
      int field = m.field;
      const std::string* back = history.take(m.ikey, m.held, field);
      SCOPED_TRACE("move " + std::to_string(i + 1));
      if (m.restored.empty()) {
        EXPECT_EQ(back, nullptr);
      } else {
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(*back, m.restored);
      }
      EXPECT_EQ(field, m.field_after);
      EXPECT_EQ(t.display.frontend.beeps(), m.beeps);
    }
  }
  EXPECT_FALSE(screen::tk().undo_keys) << "leaving the form gives the keys back";
}

}  // namespace
