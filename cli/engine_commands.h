// The headless subcommands that run the calendar engine: eval, holidays, moons.
// Each takes its arguments after the subcommand's name and returns the exit code.
#pragma once

#include <string>
#include <vector>

namespace app {

int RunEvalCommand(const std::vector<std::string>& arguments);
int RunHolidaysCommand(const std::vector<std::string>& arguments);
int RunMoonsCommand(const std::vector<std::string>& arguments);

}  // namespace app
