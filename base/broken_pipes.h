// A program that writes to a pipe or socket nobody reads any more (a
// terminal closed under it, a reader that ended, a peer gone) goes on: the
// write fails with EPIPE, where by default SIGPIPE would end the program.
#pragma once

namespace velmor::posix {

// Called first thing in main, before any thread is started. SIGPIPE is
// caught by a handler that does nothing, not ignored: a program this one
// starts gets it back as by default.
void outliveBrokenPipes();

}  // namespace velmor::posix
