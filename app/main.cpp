// davok: the commands that run the calendar engine, without Qt, so that they start at
// once. The windows and the commands that draw a page are handed over to davok-qt beside
// this executable, with the same arguments, standard output and exit status.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/calendars_command.h"
#include "cli/command_help.h"
#include "cli/command_line.h"
#include "cli/job_request.h"
#include "cli/engine_commands.h"
#include "cli/program_path.h"
#include "cli/settings_command.h"

namespace {

constexpr const char* kQtProgramName = "davok-qt";

// Replaces this process with davok-qt; returns only when it cannot be run, after saying why.
int HandOverToQtProgram(char* argv[])
{
    const auto dir = app::ExecutableDirectory();
    if (!dir) {
        std::cerr << "davok: cannot find " << kQtProgramName << ": /proc/self/exe does not name davok's own file\n";
        return app::ExitFailure;
    }
    const std::string path = app::PathInDirectory(*dir, kQtProgramName);
    execv(path.c_str(), argv);
    std::cerr << "davok: cannot run " << path << ": " << std::strerror(errno) << "\n";
    return app::ExitFailure;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) return HandOverToQtProgram(argv);
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "render" || command == "print") {
        // Their help needs no Qt either.
        const auto options = command == "render" ? app::RenderCommandOptions() : app::PrintCommandOptions();
        if (app::ShowHelpIfAsked(command, options, arguments)) return app::ExitOk;
        return HandOverToQtProgram(argv);
    }
    if (command == "--help" || command == "-h") {
        std::cout << app::UsageText();
        return app::ExitOk;
    }
    if (command == "eval") return app::RunEvalCommand(arguments);
    if (command == "holidays") return app::RunHolidaysCommand(arguments);
    if (command == "moons") return app::RunMoonsCommand(arguments);
    if (command == "settings") return app::RunSettingsCommand(arguments);
    if (command == "calendars") return app::RunCalendarsCommand(arguments);
    return app::ReportUnknownCommand(command);
}
