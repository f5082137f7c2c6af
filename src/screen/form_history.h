// Undo on a form: Ctrl-Z takes back the last accepted field change of the form in view
// and Ctrl-Y does it again, the cursor going to the field that changed. A form keeps one
// history while it is in view (leaving the form closes it) and hands it the exit key of
// every field it leaves; the history compares what the form holds with what it held
// when the last field was left, so each form says only what its state is and where its
// fields are, and no field editor has to know about undo.
#pragma once
#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace screen {

// STATE is what the form edits, as a value that compares with ==; POS names a field
// of the form (its number, or its row and column in a table).
template <class State, class Pos>
class FormHistory {
 public:
  explicit FormHistory(const State& shown) : accepted_(shown), undo_keys_(tk().undo_keys) {
    tk().undo_keys = true;  // the field editor ends a field on Ctrl-Z and Ctrl-Y
  }
  ~FormHistory() { tk().undo_keys = undo_keys_; }
  FormHistory(const FormHistory&) = delete;
  FormHistory& operator=(const FormHistory&) = delete;

  // Called after the field at `pos` was left with exit key `ikey`, `now` being what the
  // form holds. Any other key makes a change since the last call one step (a new step
  // drops the steps that were taken back). Ctrl-Z and Ctrl-Y give the state the form is
  // to hold and show again, and set `pos` to the field of the step; what was typed in
  // the field being left is dropped with them, and with nothing to take back or do again
  // the accepted state comes back with a beep. Null for every other key.
  const State* take(int32_t ikey, const State& now, Pos& pos) {
    if (ikey != exitkey::Undo && ikey != exitkey::Redo) {
      if (!(now == accepted_)) {
        steps_.resize(done_);
        steps_.push_back(Step{pos, accepted_, now});
        done_ = steps_.size();
        accepted_ = now;
      }
      return nullptr;
    }
    const bool undo = ikey == exitkey::Undo;
    if (undo ? done_ == 0 : done_ == steps_.size()) {
      BEEP();
      return &accepted_;
    }
    const Step& step = undo ? steps_[--done_] : steps_[done_++];
    accepted_ = undo ? step.before : step.after;
    pos = step.pos;
    return &accepted_;
  }

 private:
  struct Step {
    Pos pos;
    State before, after;
  };
  std::vector<Step> steps_;
  size_t done_ = 0;  // steps_[0..done_) are in effect
  State accepted_;
  bool undo_keys_;
};

}  // namespace screen
