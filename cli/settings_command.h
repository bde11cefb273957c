// davok settings: the settings file as the program reads it, and one key written as
// Options > Save writes it, for scripted set-ups.
#pragma once

#include <string>
#include <vector>

namespace app {

// davok settings [--dir DIR] [KEY [VALUE]]: without KEY every key as Key=Value, one a
// line, defaults included; with KEY that key's value; with VALUE the key written.
int RunSettingsCommand(const std::vector<std::string>& arguments);

}  // namespace app
