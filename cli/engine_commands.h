// The headless subcommands that run the calendar engine: eval, holidays, moons.
// Each takes its arguments after the subcommand's name and returns the exit code.
#pragma once

#include <QStringList>

namespace app {

int RunEvalCommand(const QStringList& arguments);
int RunHolidaysCommand(const QStringList& arguments);
int RunMoonsCommand(const QStringList& arguments);

}  // namespace app
