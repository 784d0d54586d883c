#pragma once

#include <QLoggingCategory>

// Diagnostic lines go to standard error through Qt's logging, one category per
// area of the programs, named "velmor." and the area in lower case
// ("velmor.home", "velmor.sharesheet"), so that a user turns an area on or off
// with QT_LOGGING_RULES (for example "velmor.*.debug=false;velmor.home.debug=true").
namespace velmor::log {

// The category of `area` ("Home", "ShareSheet"), made on first use and kept
// for the life of the program; `area` must be a string literal or live as
// long. A line: qCDebug(log::category("Home")).noquote() << "listening";
const QLoggingCategory& category(const char* area);

}  // namespace velmor::log
