#pragma once

#include <QString>

namespace velmor::glanceboard {

// "widget <family>": one widget window on the desktop, below other windows,
// until it is closed; returns the exit status.
int runWidget(int argc, char** argv, const QString& family);

}  // namespace velmor::glanceboard
