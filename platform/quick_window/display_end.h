#pragma once

#include <functional>

namespace velmor::platform {

// The display ending under a windowed program (its X server gone, the
// session logged out) ends the program where it stands: the first call to
// the display that fails calls exit(1), Qt's xcb plug-in from inside the
// event loop, Xlib from inside whatever call it was on whatever thread (a
// window made during the start, the render thread's swap). exec() never
// returns, so nothing the program does after it runs, and the static
// objects go while its windows, engines and workers still live: a worker
// prints through a logging category already gone, an engine goes with the
// exit handlers, a window's end waits for the render thread that exits.
//
// Once a program has called this (after making its application):
// - a failed call to the display through Xlib no longer exits: the display
//   is marked gone and the call returns, whatever the thread; the event
//   loop then finds the connection broken;
// - an exit() on the main thread before the program's quit has begun first
//   does what the event loop's end would have done: the application's
//   aboutToQuit is emitted, then `quit` runs (what the program does once
//   exec() has returned); then the exit goes on with its status.
// Once per process; a later call replaces `quit`. The quit begins when
// aboutToQuit is emitted.
//
// Linked into the programs themselves (velmor_platform_display_end), never
// into a library: it holds the program's own definition of exit(), which
// the plug-in's call reaches before the C library's.
void quitWhenDisplayEnds(std::function<void()> quit);

// For a program that has nothing of its own to quit at the display's end
// but whose status tells what it did (velmor-share: whether its text was
// saved): Xlib exits where its call met the end, as it does, and every
// exit() the program reaches (Qt's xcb plug-in's on the main thread, Xlib's
// on any thread) ends it with the status `status` answers for the exit's.
// `status` runs on the thread of the exit, once per exit; it reads only
// what every thread may read. Once per process.
void chooseStatusWhenDisplayEnds(std::function<int(int status)> status);

}  // namespace velmor::platform
