// The help of each command: `davok COMMAND --help` prints the options of that command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/option_parser.h"

namespace app {

// The help text of `command` (eval, holidays, moons, settings, render, print); empty for
// any other.
std::string CommandHelpText(std::string_view command);

// Whether `arguments` of a command that takes `options` ask for its help: --help (or
// -help) as an option of its own, not as the value of another option and not after --.
bool AsksForHelp(std::vector<OptionSpec> options, const std::vector<std::string>& arguments);

// Prints the help of `command` on standard output when the arguments ask for it.
bool ShowHelpIfAsked(std::string_view command, const std::vector<OptionSpec>& options,
                     const std::vector<std::string>& arguments);

}  // namespace app
