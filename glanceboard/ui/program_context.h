#pragma once

#include <optional>
#include <string>

namespace velmor::glanceboard {

// The catalogue's name of the UI language the app would choose ("de",
// "zh_Hant"): the widgets' texts, the help and Qt's own texts follow it.
std::string uiLocaleName();

// The App Group container the app shares with the program, if there is one.
std::optional<std::string> appGroupContainer();

}  // namespace velmor::glanceboard
