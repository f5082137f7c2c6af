// The last things done when the program ends abnormally: an abort or a crash (SIGABRT,
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGQUIT) or, in a build with sanitizers, a sanitizer's
// halt, which ends the program without any signal. Such an end can come anywhere, also
// in the middle of writing a file, so each step must be async-signal-safe: removing the
// named temporaries of the files being written, giving the terminal back.
#pragma once

namespace platform {

// Adds `step` to what an abnormal end does (steps run newest first; at most eight, and a
// step added again runs once) and, the first time, takes over the signals of an abnormal
// end. A signal the program was started to ignore stays ignored.
void at_abnormal_end(void (*step)());

}  // namespace platform
