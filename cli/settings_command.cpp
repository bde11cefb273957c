#include "cli/settings_command.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "cli/command_help.h"
#include "cli/command_line.h"
#include "cli/job_request.h"
#include "platform/io_error.h"
#include "shell/program_files.h"
#include "shell/settings.h"

namespace app {

int RunSettingsCommand(const std::vector<std::string>& arguments)
{
    return RunGuarded([&] {
        const std::vector<OptionSpec> options = {{"dir", true}};
        if (ShowHelpIfAsked("settings", options, arguments)) return int{ExitOk};
        const ParsedArguments parsed = ParseOrThrow(options, arguments);
        const std::vector<std::string>& positional = parsed.Positionals;
        if (positional.size() > 2) throw UsageError{"settings takes at most a KEY and a VALUE"};
        std::optional<std::string> key;
        if (!positional.empty()) {
            key = SettingsKeyName(positional[0]);
            if (!key) throw UsageError{"'" + positional[0] + "' is not a key of DAVOK.INI"};
        }
        const ProgramFiles files = JobFilesOf(parsed);

        if (positional.size() == 2) {
            try {
                SaveSetting(FileToChange(files, UserFile::Settings), *key, positional[1]);
            } catch (const platform::IoError& e) {
                return ReportFailure(e.what());
            } catch (const std::invalid_argument& e) {
                throw UsageError{e.what()};
            }
            return int{ExitOk};
        }
        const Settings settings = LoadSettings(FileToRead(files, UserFile::Settings));
        for (const auto& [name, value] : SettingsEntries(settings, key.has_value())) {
            if (key && name != *key) continue;
            std::cout << (key ? "" : name + "=") << value << '\n';
        }
        return int{ExitOk};
    });
}

}  // namespace app
